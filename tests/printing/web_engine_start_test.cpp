// The web view's engine started as the platform allows: Chromium ends a
// process that runs as root with its sandbox on ("Running as root without
// --no-sandbox is not supported"), and a preview must never end the program
// (a sale just recorded, its success sheet, an e-mail campaign's preview).
#include "app/widgets/preview_web_view_controller.h"
#include "core/platform/optional_module.h"
#include "support/private_display.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QProcess>
#include "support/child_process.h"
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
const char* kChild = "CORVANTA_WEB_ENGINE_START_CHILD";
} // namespace

// Runs in the child process the next test starts, without the switches the
// test harness gives the engine elsewhere.
TEST(WebEngineStart, ChildShowsAPreview) {
    if (!qEnvironmentVariableIsSet(kChild)) GTEST_SKIP() << "run by WebEngineStart.AsRootAPreviewNeverEndsTheProgram";
    OptionalModule::setEnabledForTesting(true);
    // Nothing sets up shared GL contexts before the first web view: making them
    // loads the OpenGL driver, which a start must not pay for.
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
    QWidget host;
    host.resize(400, 300);
    host.show();
    PreviewWebViewController* controller = nullptr;
    bool made = false;
    createPreviewWebViewController(&host, {}, [&](PreviewWebViewController* c) {
        controller = c;
        made = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return made; }, 10000));
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
    controller->view()->setParent(&host);
    controller->view()->resize(host.size());
    controller->view()->show();
    bool finished = false;
    QObject::connect(controller, &PreviewWebViewController::pageFinished, &host, [&] { finished = true; });
    controller->loadHtml(QStringLiteral("<html><body><div class=\"receipt\">Re\u00e7u</div></body></html>"),
                         QStringLiteral("http://127.0.0.1:1/"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
    delete controller;
}

TEST(WebEngineStart, AsRootAPreviewNeverEndsTheProgram) {
    if (!webEngineRuns()) GTEST_SKIP() << kNoWebEngineReason;
    if (::geteuid() != 0) GTEST_SKIP() << "the tests run as another user than root here";
    QProcess child;
    child_process::endsWithTheTest(child);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu --disable-gpu-compositing"));
    env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WebEngineStart.ChildShowsAPreview")});
    ASSERT_TRUE(child.waitForFinished(90000));
    const QByteArray said = child.readAllStandardError().right(3000) + child.readAllStandardOutput().right(3000);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
}

// On an X display, as a shop's desktop draws: the web view, whose shared GL
// contexts are made when it is first opened, still shows its page.
TEST(WebEngineStart, OnAnXDisplayAPreviewShows) {
    if (!webEngineRuns()) GTEST_SKIP() << kNoWebEngineReason;
    PrivateDisplay display;
    if (!display.available()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps)";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    display.applyTo(env);
    env.insert(QStringLiteral("CORVANTA_TEST_ON_DISPLAY"), QStringLiteral("1"));
    env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WebEngineStart.ChildShowsAPreview")});
    ASSERT_TRUE(child.waitForFinished(90000));
    const QByteArray said = child.readAllStandardError().right(3000) + child.readAllStandardOutput().right(3000);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
}
