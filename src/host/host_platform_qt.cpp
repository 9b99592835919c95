#ifndef _WIN32

#include "host/host_platform_qt.h"

#include "core/platform/session_ending.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

Q_LOGGING_CATEGORY(lcHost, "corvanta.host", QtWarningMsg)

namespace {

void hostSaveWindowPlace(QWidget* window);
QString hostWindowPlaceFile();

// The host's top-level window: hands its events to the host's window logic.
class TopLevelWindow : public QWidget {
public:
    explicit TopLevelWindow(HostWindowEvents* events) : events_(events) {
        setObjectName(QStringLiteral("corvantaHostWindow"));
        // Smaller, the layouts of the widest screens no longer hold together.
        setMinimumSize(640, 480);
        live().append(this);
        // The place is kept as the user leaves it, not only when the window
        // closes: a session that ends, a quit from the menu or a crash would
        // otherwise reopen it where it was the time before.
        placeSaver_.setSingleShot(true);
        placeSaver_.setInterval(400);
        QObject::connect(&placeSaver_, &QTimer::timeout, this, [this] {
            if (isVisible() && !destroyed_) hostSaveWindowPlace(this);
        });
    }
    ~TopLevelWindow() override { live().removeAll(this); }

    static QList<TopLevelWindow*>& live() {
        static QList<TopLevelWindow*> windows;
        return windows;
    }

    // Once shown, the first paint is noted once it is done: the paint pass
    // that draws the window (children included) and hands it to the screen
    // posts the note ahead of the work queued before it, which the first
    // frame does not wait for.
    void noteFirstPaint() {
        if (firstPaintNoted_) return;
        firstPaintNoted_ = true;
        awaitingFirstPaint_ = true;
    }

    // The native window goes away: the host hears it before the widget does.
    void destroyNative(bool deferDelete) {
        if (destroyed_) return;
        destroyed_ = true;
        if (isVisible()) hostSaveWindowPlace(this);
        hide();
        if (events_) {
            HostMessage m;
            m.kind = HostMessageKind::destroy;
            m.native = {this, 0, 0, 0};
            events_->handleMessage(m);
        }
        events_ = nullptr;
        if (deferDelete) deleteLater();
        else delete this;
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Paint && std::exchange(awaitingFirstPaint_, false))
            QCoreApplication::postEvent(this, new QEvent(firstFramePainted()), Qt::HighEventPriority);
        if (e->type() == firstFramePainted()) {
            qCInfo(lcHost) << "first frame: window shown";
            return true;
        }
        if ((e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::WindowStateChange) &&
            isVisible() && !destroyed_)
            placeSaver_.start();
        if (!events_ || destroyed_) return QWidget::event(e);
        HostMessage m;
        m.kind = kindOf(e->type());
        m.native = {this, static_cast<unsigned>(e->type()), 0, reinterpret_cast<std::intptr_t>(e)};
        const std::optional<std::intptr_t> result = events_->handleMessage(m);
        if (e->type() == QEvent::Close) {
            if (result) { // the application keeps the window open
                e->ignore();
                return true;
            }
            e->accept();
            destroyNative(true);
            return true;
        }
        if (result && m.kind == HostMessageKind::other) return true; // taken by the application
        return QWidget::event(e);
    }

private:
    static QEvent::Type firstFramePainted() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    static HostMessageKind kindOf(QEvent::Type type) {
        switch (type) {
        case QEvent::Resize: return HostMessageKind::size;
        case QEvent::WindowActivate: return HostMessageKind::activate;
        case QEvent::ThemeChange: return HostMessageKind::colorizationChanged;
        case QEvent::ApplicationFontChange: return HostMessageKind::fontChange;
        default: return HostMessageKind::other;
        }
    }

    HostWindowEvents* events_;
    bool destroyed_ = false;
    QTimer placeSaver_;
    bool firstPaintNoted_ = false;
    bool awaitingFirstPaint_ = false;
};

QWidget* widget(NativeWindow window) { return static_cast<QWidget*>(window); }

QString& windowPlaceFileForTesting() {
    static QString path;
    return path;
}

// Where the window was last, beside the preferences: the next start opens there.
QString hostWindowPlaceFile() {
    if (!windowPlaceFileForTesting().isEmpty()) return windowPlaceFileForTesting();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config/Corvanta");
    return dir + QStringLiteral("/window-geometry");
}

// Tests start from the first size every time, whatever an earlier run left,
// unless they name a file of their own.
bool hostRemembersWindowPlace() { return !QStandardPaths::isTestModeEnabled() || !windowPlaceFileForTesting().isEmpty(); }

void hostSaveWindowPlace(QWidget* window) {
    if (!hostRemembersWindowPlace()) return;
    const QString path = hostWindowPlaceFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(window->saveGeometry());
    file.commit();
}

bool hostRestoreWindowPlace(QWidget* window) {
    if (!hostRemembersWindowPlace()) return false;
    QFile file(hostWindowPlaceFile());
    if (!file.open(QIODevice::ReadOnly)) return false;
    return window->restoreGeometry(file.read(64 * 1024));
}

// The whole window, its frame included, on the screen's available area: a
// window as tall as the screen placed under the title bar would lose its
// bottom rows (the pay button, the bottom bar) below the screen's edge.
void hostFitFrameOnScreen(QWidget* w) {
    QScreen* screen = w->screen();
    if (!screen || w->isMaximized() || w->isFullScreen()) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    const QSize margins = frame.size() - w->size();
    const QSize client(qMax(w->minimumWidth(), qMin(w->width(), area.width() - margins.width())),
                       qMax(w->minimumHeight(), qMin(w->height(), area.height() - margins.height())));
    if (client != w->size()) w->resize(client);
    const QSize outer = client + margins;
    const int x = qBound(area.left(), frame.left(), qMax(area.left(), area.right() + 1 - outer.width()));
    const int y = qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != frame.topLeft()) w->move(x, y);
}

qreal ratioOf(NativeWindow window) {
    QWidget* w = widget(window);
    return w ? w->devicePixelRatioF() : 1.0;
}

QRect toLogical(HostRect rect, qreal ratio) {
    return QRect(qRound(rect.left / ratio), qRound(rect.top / ratio), qRound(rect.width() / ratio),
                 qRound(rect.height() / ratio));
}

QScreen* screenNear(HostPoint point) {
    QScreen* screen = QGuiApplication::screenAt(QPoint(point.x, point.y));
    return screen ? screen : QGuiApplication::primaryScreen();
}

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

QtHostPlatform::QtHostPlatform() {
    // Closing the window is the host's business: a dialog that happens to be
    // the last visible window must not end the program when it closes.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtHostPlatform::~QtHostPlatform() = default;

void QtHostPlatform::closeOnTerminationSignals() {
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(signalPipe[1], &byte, 1);
        qCInfo(lcHost) << "termination signal: closing the window";
        endSession();
    });
    struct sigaction action = {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void QtHostPlatform::endSession() {
    // No prompt holds the window open now: the program ends.
    noteDesktopSessionEnding();
    const QList<TopLevelWindow*> windows = TopLevelWindow::live();
    if (windows.isEmpty()) QCoreApplication::quit();
    for (TopLevelWindow* window : windows) {
        QPointer<TopLevelWindow> w(window);
        // A window the application still holds open goes anyway, its place kept.
        if (w && !w->close() && w) w->destroyNative(true);
    }
}

QString QtHostPlatform::windowPlaceFile() { return hostWindowPlaceFile(); }
void QtHostPlatform::setWindowPlaceFileForTesting(const QString& path) { windowPlaceFileForTesting() = path; }

bool QtHostPlatform::attachParentConsole() {
    // A Linux program inherits the standard streams of whoever started it.
    return true;
}

bool QtHostPlatform::debuggerPresent() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed().toInt() != 0;
    return false;
}

std::vector<std::u16string> QtHostPlatform::commandLine() {
    std::vector<std::u16string> arguments;
    for (const QString& a : QCoreApplication::arguments())
        arguments.emplace_back(reinterpret_cast<const char16_t*>(a.utf16()), static_cast<std::size_t>(a.size()));
    return arguments;
}

std::string QtHostPlatform::executableDirectory() { return QCoreApplication::applicationDirPath().toStdString(); }

void* QtHostPlatform::loadLibrary(const std::string& utf8Path) {
    // Lazy binding: the library's functions are bound when first called, not
    // all before the first frame (it is built with this program).
    void* library = ::dlopen(QFile::encodeName(QString::fromStdString(utf8Path)).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) qCInfo(lcHost) << "cannot load the application library:" << ::dlerror();
    return library;
}

void* QtHostPlatform::librarySymbol(void* library, const char* name) {
    void* symbol = ::dlsym(library, name);
    if (!symbol) qCInfo(lcHost) << "no" << name << "in the application library";
    return symbol;
}

unsigned QtHostPlatform::dpiForMonitorNearest(HostPoint point) {
    QScreen* screen = screenNear(point);
    if (!screen) return 96;
    return static_cast<unsigned>(qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()));
}

std::optional<std::uint32_t> QtHostPlatform::readAppsUseLightTheme() {
    // The window manager draws the title bar in its own theme; there is no
    // per-application choice to follow.
    return std::nullopt;
}

void QtHostPlatform::setImmersiveDarkMode(NativeWindow window, bool dark) {
    // Kept for the window manager's sake; Qt has no request for the bar's colour.
    if (QWidget* w = widget(window)) w->setProperty("darkTitleBar", dark);
}

NativeWindow QtHostPlatform::createWindow(const std::u16string& title, HostPoint origin, HostSize size,
                                          HostWindowEvents* events) {
    auto* window = new TopLevelWindow(events);
    window->setWindowTitle(QString::fromStdU16String(title));
    QScreen* screen = screenNear(origin);
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    if (events) events->nativeWindowCreated(window);
    HostRect wanted{qRound(origin.x / ratio), qRound(origin.y / ratio), 0, 0};
    wanted.right = wanted.left + qRound(size.width / ratio);
    wanted.bottom = wanted.top + qRound(size.height / ratio);
    // A screen smaller than the first size, or an origin near its edge, must
    // not leave part of the window where the user cannot reach it.
    if (screen) {
        const QRect a = screen->availableGeometry();
        wanted = fitInsideArea(wanted, HostRect{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()});
    }
    window->move(wanted.left, wanted.top);
    window->resize(wanted.width(), wanted.height());
    // The place the user left it in wins over the first size.
    if (hostRestoreWindowPlace(window)) qCInfo(lcHost) << "window placed where it was last:" << window->geometry();
    qCInfo(lcHost) << "window created hidden:" << origin.x << origin.y << size.width << "x" << size.height;
    return window;
}

void QtHostPlatform::destroyWindow(NativeWindow window) {
    if (auto* w = dynamic_cast<TopLevelWindow*>(widget(window))) w->destroyNative(false);
}

HostRect QtHostPlatform::clientArea(NativeWindow window) {
    QWidget* w = widget(window);
    if (!w) return {};
    const qreal ratio = ratioOf(window);
    return HostRect{0, 0, static_cast<std::int32_t>(qRound(w->width() * ratio)),
                    static_cast<std::int32_t>(qRound(w->height() * ratio))};
}

void QtHostPlatform::setParent(NativeWindow child, NativeWindow parent) {
    QWidget* c = widget(child);
    if (!c) return;
    c->setParent(widget(parent));
    c->show();
}

void QtHostPlatform::moveWindow(NativeWindow window, HostRect rect) {
    if (QWidget* w = widget(window)) w->setGeometry(toLogical(rect, ratioOf(window)));
}

void QtHostPlatform::setFocus(NativeWindow window) {
    QWidget* w = widget(window);
    if (!w) return;
    // The view keeps the field that had the focus inside it (the e-mail of the
    // sign-in page, the sale screen's search): taking it for the view itself
    // would leave typing going nowhere after every activation.
    QWidget* inner = w->focusWidget();
    if (inner && inner != w && w->isAncestorOf(inner) && inner->isVisible()) inner->setFocus(Qt::ActiveWindowFocusReason);
    else w->setFocus(Qt::ActiveWindowFocusReason);
}

void QtHostPlatform::setWindowRect(NativeWindow window, HostRect rect) {
    if (QWidget* w = widget(window)) w->setGeometry(toLogical(rect, ratioOf(window)));
}

bool QtHostPlatform::showNormal(NativeWindow window) {
    QWidget* w = widget(window);
    if (!w) return false;
    const bool wasVisible = w->isVisible();
    if (auto* top = dynamic_cast<TopLevelWindow*>(w)) top->noteFirstPaint();
    // A window left maximized (or full screen) reopens so: showNormal would
    // drop the state its restored place carries.
    if (!wasVisible && (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) w->show();
    else w->showNormal();
    // The frame's size is known once the window manager has framed it.
    hostFitFrameOnScreen(w);
    QTimer::singleShot(100, w, [w] { hostFitFrameOnScreen(w); });
    return wasVisible;
}

void QtHostPlatform::runMessageLoop() { QApplication::exec(); }

void QtHostPlatform::postQuit() { QCoreApplication::quit(); }

#endif
