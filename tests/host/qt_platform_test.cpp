// The Qt platform layer with the real application engine, in this process.
#include "app_engine.h"
#include "host/host_platform_qt.h"
#include "host/host_window.h"
#include "core/platform/session_ending.h"
#include "services/platform/platform_channels.h"
#include "support/screenshot.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The application library is already linked into the tests: hand out its
// table instead of loading data/app.so a second time. The loop is not run.
class InProcessPlatform : public QtHostPlatform {
public:
    bool quitPosted = false;
    void* loadLibrary(const std::string&) override { return this; }
    void* librarySymbol(void*, const char*) override { return reinterpret_cast<void*>(&appEngineApi); }
    void postQuit() override { quitPosted = true; }
};

} // namespace

TEST(HostWindowPlacement, FitsInsideTheWorkArea) {
    const HostRect area{0, 0, 1280, 680}; // a 1280x720 screen less a 40 px task bar
    const struct {
        HostRect wanted, fitted;
    } cases[] = {
        {{10, 10, 1290, 730}, {0, 0, 1280, 680}},      // too large: shrunk, kept on screen
        {{100, 50, 900, 650}, {100, 50, 900, 650}},    // already inside: unchanged
        {{900, 400, 1700, 1000}, {480, 80, 1280, 680}}, // past the right and bottom edges: moved back
        {{-300, -20, 500, 580}, {0, 0, 800, 600}},     // past the left and top edges
    };
    for (const auto& c : cases) {
        const HostRect r = fitInsideArea(c.wanted, area);
        EXPECT_EQ(r.left, c.fitted.left);
        EXPECT_EQ(r.top, c.fitted.top);
        EXPECT_EQ(r.right, c.fitted.right);
        EXPECT_EQ(r.bottom, c.fitted.bottom);
    }
    // A work area that does not start at the origin (a second screen, a task bar on top).
    const HostRect second = fitInsideArea({10, 10, 1290, 730}, {1920, 40, 3200, 1064});
    EXPECT_EQ(second.left, 1920);
    EXPECT_EQ(second.top, 40);
    EXPECT_EQ(second.width(), 1280);
    EXPECT_EQ(second.height(), 720);
}

TEST(QtPlatformTest, WindowAppearsWithTheFirstFrameKeepsTheViewFittedAndCloses) {
    resetTestEnvironment();
    PlatformChannels::instance().resetForTesting();
    InProcessPlatform platform;
    auto window = std::make_unique<EngineWindow>(platform, EngineProject::fromExecutableDirectory("/nonexistent"));
    ASSERT_TRUE(window->open(u"Corvanta", {10, 10}, {1280, 720}));
    window->setQuitWhenClosed(true);

    QPointer<QWidget> top = static_cast<QWidget*>(window->handle());
    ASSERT_TRUE(top);
    QPointer<QWidget> view = static_cast<QWidget*>(window->engine()->view());
    ASSERT_TRUE(view);
    EXPECT_EQ(top->windowTitle(), "Corvanta");
    EXPECT_EQ(view->parentWidget(), top.data());
    EXPECT_FALSE(top->isVisible()); // hidden until the application's first frame
    EXPECT_EQ(PlatformChannels::instance().channels().size(), 8);

    ASSERT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 5000));
    EXPECT_FALSE(top->isMinimized() || top->isMaximized() || top->isFullScreen());
    // The first size, shrunk to the screen it starts on when that is smaller
    // (the offscreen screen is 800x600), and wholly inside its work area,
    // its frame included.
    const QRect area = top->screen()->availableGeometry();
    const QSize frame = top->frameGeometry().size() - top->size();
    EXPECT_EQ(top->size(), QSize(1280, 720).boundedTo(area.size() - frame));
    EXPECT_TRUE(area.contains(top->frameGeometry()))
        << top->frameGeometry().x() << "," << top->frameGeometry().y() << " " << top->frameGeometry().width() << "x" << top->frameGeometry().height();
    EXPECT_GE(top->minimumWidth(), 640) << "a window too small for the layouts is refused";
    EXPECT_EQ(view->geometry(), top->rect());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    saveScreenshot(top, "host_window_first_frame");

    top->resize(900, 560);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 900, 560));

    // The user closes the window: the application shuts down, the loop is told to end.
    top->close();
    EXPECT_TRUE(platform.quitPosted);
    EXPECT_FALSE(view);
    EXPECT_EQ(window->engine(), nullptr);
    EXPECT_EQ(window->handle(), nullptr);
    EXPECT_TRUE(PlatformChannels::instance().channels().isEmpty());
    window.reset();
    QTest::qWait(1); // the closed window is deleted later
    EXPECT_FALSE(top);
}

// The note the start-up bench and the program's test wait for: once, when the
// shown window's first paint (its view's included) is done, never before.
struct FirstFrameNotes {
    static inline int count = 0;
    static inline bool painted = false;
    static inline bool paintedAtFirstNote = false;
    static inline QtMessageHandler previous = nullptr;
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (qstrcmp(context.category, "corvanta.host") == 0 && message.contains("first frame: window shown")) {
            if (count++ == 0) paintedAtFirstNote = painted;
            return;
        }
        if (previous) previous(type, context, message);
    }
};

TEST(QtPlatformTest, FirstFrameIsNotedOnceTheShownWindowHasPainted) {
    resetTestEnvironment();
    PlatformChannels::instance().resetForTesting();
    FirstFrameNotes::count = 0;
    FirstFrameNotes::painted = false;
    auto& category = const_cast<QLoggingCategory&>(lcHost());
    const bool wasOn = category.isInfoEnabled();
    category.setEnabled(QtInfoMsg, true);
    FirstFrameNotes::previous = qInstallMessageHandler(&FirstFrameNotes::handler);

    InProcessPlatform platform;
    auto window = std::make_unique<EngineWindow>(platform, EngineProject::fromExecutableDirectory("/nonexistent"));
    ASSERT_TRUE(window->open(u"Corvanta", {10, 10}, {1280, 720}));
    QPointer<QWidget> top = static_cast<QWidget*>(window->handle());
    QWidget* view = static_cast<QWidget*>(window->engine()->view());
    ASSERT_TRUE(top && view);
    // Paints of the view while the window is on screen; one drawn off screen
    // (a hidden window has none) would not count.
    struct PaintSpy : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isVisible())
                FirstFrameNotes::painted = true;
            return false;
        }
    } spy;
    view->installEventFilter(&spy);

    EXPECT_TRUE(QTest::qWaitFor([] { return FirstFrameNotes::count > 0; }, 5000));
    EXPECT_TRUE(FirstFrameNotes::paintedAtFirstNote) << "noted before the window had painted";
    EXPECT_TRUE(top->isVisible());
    // Later paints are not first frames.
    top->repaint();
    top->update();
    QTest::qWait(50);
    EXPECT_EQ(FirstFrameNotes::count, 1);

    view->removeEventFilter(&spy);
    qInstallMessageHandler(FirstFrameNotes::previous);
    category.setEnabled(QtInfoMsg, wasOn);
    window.reset();
    QTest::qWait(1);
}

TEST(QtPlatformTest, SignInEmailHasTheFocusOnceTheWindowIsActiveAndKeepsItOnReactivation) {
    resetTestEnvironment();
    PlatformChannels::instance().resetForTesting();
    InProcessPlatform platform;
    auto window = std::make_unique<EngineWindow>(platform, EngineProject::fromExecutableDirectory("/nonexistent"));
    ASSERT_TRUE(window->open(u"Corvanta", {10, 10}, {1280, 720}));
    QPointer<QWidget> top = static_cast<QWidget*>(window->handle());
    ASSERT_TRUE(top);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    QLineEdit* email = nullptr;
    QLineEdit* password = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        email = top->findChild<QLineEdit*>("loginEmail");
        password = top->findChild<QLineEdit*>("loginPassword");
        return email && email->isVisible() && password;
    }, 5000));

    // As a window manager does: the window becomes active after it is shown, and
    // again each time the user comes back to it; the host gives its view the focus.
    const auto activateAgain = [&] {
        QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
        QApplication::setActiveWindow(top);
        QApplication::processEvents();
    };
    activateAgain();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == email; }, 3000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
    QTest::keyClicks(QApplication::focusWidget(), "amina@lumiere.fr");
    EXPECT_EQ(email->text(), "amina@lumiere.fr");

    // A field the user moved to keeps the focus when the window comes back.
    password->setFocus(Qt::TabFocusReason);
    activateAgain();
    EXPECT_EQ(QApplication::focusWidget(), password);
    activateAgain();
    EXPECT_EQ(QApplication::focusWidget(), password);

    window.reset();
    QTest::qWait(1);
}

// The window reopens where the user left it: moved and resized, then closed
// by the desktop session rather than by the user (the place is kept as it
// changes, not only at a close), and left maximized.
TEST(QtPlatformTest, WindowReopensWhereItWasLeft) {
    resetTestEnvironment();
    PlatformChannels::instance().resetForTesting();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtHostPlatform::setWindowPlaceFileForTesting(dir.filePath("window-geometry"));
    struct Forget {
        ~Forget() { QtHostPlatform::setWindowPlaceFileForTesting({}); }
    } forget;

    auto openWindow = [](InProcessPlatform& platform) {
        auto window = std::make_unique<EngineWindow>(platform, EngineProject::fromExecutableDirectory("/nonexistent"));
        EXPECT_TRUE(window->open(u"Corvanta", {10, 10}, {1280, 720}));
        QWidget* top = static_cast<QWidget*>(window->handle());
        EXPECT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 5000));
        return window;
    };
    {
        InProcessPlatform platform;
        auto window = openWindow(platform);
        QWidget* top = static_cast<QWidget*>(window->handle());
        top->setGeometry(60, 40, 700, 500);
        // Kept a moment after it stops moving, before any close.
        ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(QtHostPlatform::windowPlaceFile()); }, 3000));
        QFile::copy(QtHostPlatform::windowPlaceFile(), QtHostPlatform::windowPlaceFile() + ".moved");
        window->teardown();
    }
    {
        // Reopened from what was written while it moved (not from a close).
        QFile::remove(QtHostPlatform::windowPlaceFile());
        QFile::rename(QtHostPlatform::windowPlaceFile() + ".moved", QtHostPlatform::windowPlaceFile());
        InProcessPlatform platform;
        auto window = openWindow(platform);
        QWidget* top = static_cast<QWidget*>(window->handle());
        EXPECT_EQ(top->geometry(), QRect(60, 40, 700, 500));
        top->showMaximized();
        QTest::qWait(600);
        top->close();
    }
    {
        InProcessPlatform platform;
        auto window = openWindow(platform);
        QWidget* top = static_cast<QWidget*>(window->handle());
        EXPECT_TRUE(top->isMaximized()) << "left maximized, it reopens maximized";
        top->close();
    }
}

namespace {
// What the till does at a close with the register open: it asks first
// (and keeps the window), unless the desktop session is ending.
class AsksBeforeClosing : public QObject {
public:
    bool obeysSessionEnd = true;
    int asked = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Close || (obeysSessionEnd && desktopSessionEnding())) return false;
        ++asked;
        e->ignore();
        return true;
    }
};
} // namespace

// The desktop session ends (SIGTERM) with the register open: no prompt
// waits behind the window; it closes and the program is told to end, even
// past a close the application still refuses.
TEST(QtPlatformTest, SessionEndClosesTheWindowPastTheTillsPrompt) {
    for (const bool obeys : {true, false}) {
        SCOPED_TRACE(obeys ? "the prompt steps aside" : "the close is refused");
        resetTestEnvironment();
        PlatformChannels::instance().resetForTesting();
        qApp->setProperty(kSessionEndingProperty, QVariant());
        InProcessPlatform platform;
        auto window = std::make_unique<EngineWindow>(platform, EngineProject::fromExecutableDirectory("/nonexistent"));
        ASSERT_TRUE(window->open(u"Corvanta", {10, 10}, {1280, 720}));
        window->setQuitWhenClosed(true);
        QPointer<QWidget> top = static_cast<QWidget*>(window->handle());
        ASSERT_TRUE(QTest::qWaitFor([&] { return top->isVisible(); }, 5000));
        AsksBeforeClosing till;
        till.obeysSessionEnd = obeys;
        top->installEventFilter(&till);
        top->close(); // the user's close: the till asks and the window stays
        EXPECT_EQ(till.asked, 1);
        EXPECT_TRUE(top->isVisible());
        EXPECT_FALSE(platform.quitPosted);

        QtHostPlatform::endSession();
        EXPECT_TRUE(desktopSessionEnding());
        EXPECT_EQ(till.asked, obeys ? 1 : 2);
        EXPECT_TRUE(platform.quitPosted);
        EXPECT_EQ(window->handle(), nullptr);
        window.reset();
        QTest::qWait(1);
        EXPECT_FALSE(top);
    }
    qApp->setProperty(kSessionEndingProperty, QVariant());
}
