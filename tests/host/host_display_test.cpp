// The built corvanta program on an X display of its own (Xvfb), as a shop's
// Linux desktop draws it: Qt's xcb platform, where the OpenGL driver is real.
#include "support/child_process.h"
#include "support/private_display.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// What the program has mapped once its window's first frame is shown on `display`.
QString hostDisplayMapsAtFirstFrame(const PrivateDisplay& display, QByteArray* seen) {
    QTemporaryDir config;
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    display.applyTo(env);
    env.insert("QT_LOGGING_RULES", "corvanta.host.info=true");
    env.insert("XDG_CONFIG_HOME", config.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(CORVANTA_BIN_DIR "/corvanta"), {});
    QString maps;
    if (!p.waitForStarted(10000)) return maps;
    for (int i = 0; i < 300 && !seen->contains("first frame: window shown"); ++i) {
        p.waitForReadyRead(100);
        *seen += p.readAll();
        if (p.state() == QProcess::NotRunning) break;
    }
    if (seen->contains("first frame: window shown")) {
        QFile f(QStringLiteral("/proc/%1/maps").arg(p.processId()));
        if (f.open(QIODevice::ReadOnly)) maps = QString::fromUtf8(f.readAll());
    }
    child_process::signalWhileRunning(p, SIGTERM);
    if (!p.waitForFinished(10000)) p.kill();
    p.waitForFinished(5000);
    return maps;
}

} // namespace

TEST(HostDisplayTest, TheFirstFrameLoadsNoOpenGLDriver) {
    // Creating a GL context (what Qt::AA_ShareOpenGLContexts does while the
    // application is made) loads Mesa's driver and its compiler: half of a
    // start on an X display, for a web view most sessions never open.
    PrivateDisplay display;
    if (!display.available()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps)";
    QByteArray seen;
    const QString maps = hostDisplayMapsAtFirstFrame(display, &seen);
    ASSERT_TRUE(maps.contains("app.so")) << seen.toStdString();
    for (const char* driver : {"_dri.so", "libGLX_mesa", "libEGL_mesa", "libLLVM", "libgallium"})
        EXPECT_FALSE(maps.contains(QLatin1String(driver))) << driver;
}
