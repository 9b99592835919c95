// The built corvanta program, started as a user would start it.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include "support/child_process.h"
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kShown = QStringLiteral("first frame: window shown");

struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString log;
};

// Starts the program with the host's lifecycle notes on (and `extra` in its
// environment), lets `act` do something while it runs, and waits for it to end.
ProgramRun runProgram(const QString& exe, const QString& workingDirectory, const std::function<void(QProcess&)>& act,
                      const QList<QPair<QString, QString>>& extra = {}) {
    QTemporaryDir config;
    QProcess p;
    child_process::endsWithTheTest(p);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "corvanta.host.info=true");
    env.insert("XDG_CONFIG_HOME", config.path());
    for (const auto& [name, value] : extra) env.insert(name, value);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workingDirectory);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, {QStringLiteral("--from-test"), QStringLiteral("\u00e9")});
    ProgramRun run;
    if (!p.waitForStarted(10000)) return run;
    if (act) act(p);
    p.waitForFinished(30000);
    run.exitCode = p.exitCode();
    run.exitStatus = p.exitStatus();
    run.log = QString::fromUtf8(p.readAll());
    return run;
}

bool waitForShown(QProcess& p, QByteArray* seen) {
    for (int i = 0; i < 200 && !seen->contains(kShown.toUtf8()); ++i) {
        p.waitForReadyRead(100);
        *seen += p.readAll();
        if (p.state() == QProcess::NotRunning) break;
    }
    return seen->contains(kShown.toUtf8());
}

QString installedProgram() { return QStringLiteral(CORVANTA_BIN_DIR "/corvanta"); }

// A copy of the program in a folder of its own, with `data` prepared by the caller.
QString copyProgramTo(const QTemporaryDir& dir) {
    const QString exe = dir.filePath("corvanta");
    if (!QFile::copy(installedProgram(), exe)) return {};
    QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner);
    return exe;
}

// What the installed program has mapped when its first frame is shown.
QString mapsAtFirstFrame(QByteArray* seen) {
    QString maps;
    runProgram(installedProgram(), QDir::tempPath(), [&](QProcess& p) {
        if (waitForShown(p, seen)) {
            QFile f(QStringLiteral("/proc/%1/maps").arg(p.processId()));
            if (f.open(QIODevice::ReadOnly)) maps = QString::fromUtf8(f.readAll());
        }
        child_process::signalWhileRunning(p, SIGTERM);
    });
    return maps;
}

} // namespace

TEST(HostProcessTest, GoodDataFolderShowsTheWindowAndClosingEndsWithZero) {
    // Both are how a user ends a program from outside: the session manager
    // or `kill` (SIGTERM) and Ctrl+C in the terminal (SIGINT).
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QByteArray seen;
        bool shown = false;
        const ProgramRun run = runProgram(installedProgram(), QDir::tempPath(), [&](QProcess& p) {
            shown = waitForShown(p, &seen);
            child_process::signalWhileRunning(p, signal);
        });
        const QString log = QString::fromUtf8(seen) + run.log;
        EXPECT_TRUE(shown) << log.toStdString();
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0) << log.toStdString();
        EXPECT_LT(log.indexOf("window created hidden: 10 10 1280 x 720"), log.indexOf(kShown));
        EXPECT_TRUE(log.contains("closing the window"));
    }
}

TEST(HostProcessTest, TheWebViewAndCameraModulesAreNotLoadedAtStartUp) {
    // The application library does not link them...
    QProcess readelf;
    readelf.start("readelf", {"-d", QStringLiteral(CORVANTA_BIN_DIR "/data/app.so")});
    ASSERT_TRUE(readelf.waitForFinished(10000));
    const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
    ASSERT_TRUE(needed.contains("libQt6Widgets")) << needed.toStdString();
    EXPECT_FALSE(needed.contains("WebEngine")) << needed.toStdString();
    EXPECT_FALSE(needed.contains("Multimedia")) << needed.toStdString();
    // ...and the shown program has not loaded them.
    QByteArray seen;
    const QString maps = mapsAtFirstFrame(&seen);
    ASSERT_TRUE(maps.contains("app.so")) << seen.toStdString();
    EXPECT_FALSE(maps.contains("WebEngine"));
    EXPECT_FALSE(maps.contains("Multimedia"));
    EXPECT_FALSE(maps.contains("corvanta_webengine") || maps.contains("corvanta_camera"));
}

// The libraries a file names as needed (readelf's NEEDED lines).
QString neededLibraries(const QString& file) {
    QProcess readelf;
    readelf.start("readelf", {"-d", file});
    if (!readelf.waitForFinished(10000)) return {};
    QString needed;
    for (const QString& line : QString::fromUtf8(readelf.readAllStandardOutput()).split('\n'))
        if (line.contains("(NEEDED)")) needed += line + '\n';
    return needed;
}

TEST(HostProcessTest, TheFirstFrameMapsNoneOfTheDocumentDeviceOrBarcodeLibraries) {
    // Loaded on first use only: PDF pages and printing, Bluetooth printers,
    // barcodes, the session store's keyring, and the host's printing and
    // keyring services.
    const QStringList later{"libQt6Pdf", "libQt6PdfWidgets", "libQt6PrintSupport", "libQt6Bluetooth", "libZXing",
                            "libopenjp2"};
    const QString program = neededLibraries(installedProgram());
    const QString library = neededLibraries(QStringLiteral(CORVANTA_BIN_DIR "/data/app.so"));
    ASSERT_TRUE(program.contains("libQt6Widgets")) << program.toStdString();
    ASSERT_TRUE(library.contains("libQt6Widgets")) << library.toStdString();
    for (const QString& name : later) {
        EXPECT_FALSE(program.contains(name)) << name.toStdString() << " linked by the program";
        EXPECT_FALSE(library.contains(name)) << name.toStdString() << " linked by app.so";
    }
    EXPECT_FALSE(program.contains("keychain")) << program.toStdString();
    // The keyring module is loaded by the session check, which starts once the
    // first frame is drawn (see TheKeyringIsLoadedOnlyAfterTheFirstFrame...).
    EXPECT_FALSE(library.contains("keychain")) << library.toStdString();

    QByteArray seen;
    const QString maps = mapsAtFirstFrame(&seen);
    ASSERT_TRUE(maps.contains("app.so")) << seen.toStdString();
    for (const QString& name : later) EXPECT_FALSE(maps.contains(name)) << name.toStdString() << " mapped";
    for (const char* module : {"host_services.so", "corvanta_documents", "corvanta_bluetooth", "corvanta_barcodes"})
        EXPECT_FALSE(maps.contains(module)) << module << " mapped";
}

TEST(HostProcessTest, MissingOrUnloadableLibraryEndsWithOneAndShowsNoWindow) {
    struct Case {
        const char* what;
        std::function<void(QDir&)> prepare;
    };
    const Case cases[] = {
        {"no data folder", [](QDir&) {}},
        {"data without app.so", [](QDir& d) { d.mkpath("data"); }},
        {"app.so is not a library",
         [](QDir& d) {
             d.mkpath("data");
             QFile f(d.filePath("data/app.so"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not a shared library\n");
         }},
        {"app.so is a folder", [](QDir& d) { d.mkpath("data/app.so"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QDir root(dir.path());
        const QString exe = copyProgramTo(dir);
        ASSERT_FALSE(exe.isEmpty());
        c.prepare(root);
        const ProgramRun run = runProgram(exe, dir.path(), {});
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 1) << run.log.toStdString();
        EXPECT_FALSE(run.log.contains(kShown)) << run.log.toStdString();
    }
}

TEST(HostProcessTest, LibraryIsTakenFromBesideTheProgramNotFromTheWorkingDirectory) {
    // Started from the build folder, whose data/app.so is good: the copy
    // beside which there is none must not pick it up.
    QTemporaryDir dir;
    const QString exe = copyProgramTo(dir);
    ASSERT_FALSE(exe.isEmpty());
    const ProgramRun run = runProgram(exe, QStringLiteral(CORVANTA_BIN_DIR), {});
    EXPECT_EQ(run.exitCode, 1) << run.log.toStdString();
    EXPECT_FALSE(run.log.contains(kShown));
}

namespace {
// The program's log with the dynamic loader's notes (LD_DEBUG=files) in the
// order they happened, until the start-up session check has decided.
QString logUntilTheSessionCheck(const QString& exe) {
    QByteArray seen;
    const ProgramRun run = runProgram(
        exe, QDir::tempPath(),
        [&](QProcess& p) {
            // By time, not by reads: the loader's notes come in many small reads.
            const QDeadlineTimer deadline(20000);
            while (!deadline.hasExpired() && !seen.contains("session check:")) {
                p.waitForReadyRead(100);
                seen += p.readAll();
                if (p.state() == QProcess::NotRunning) break;
            }
            child_process::signalWhileRunning(p, SIGTERM);
        },
        {{"QT_LOGGING_RULES", "corvanta.host.info=true;corvanta.session.info=true"},
         {"LD_DEBUG", "files"},
         // No keyring answers here: the check decides at once.
         {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvanta-test-bus"}});
    return QString::fromUtf8(seen) + run.log;
}
} // namespace

TEST(HostProcessTest, TheKeyringIsLoadedOnlyAfterTheFirstFrameAndAMissingOneStillLetsTheUserIn) {
    struct Case {
        const char* what;
        bool withModules;
    };
    for (const Case c : {Case{"the modules beside the program", true}, Case{"no modules folder", false}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QDir root(dir.path());
        const QString exe = copyProgramTo(dir);
        ASSERT_FALSE(exe.isEmpty());
        ASSERT_TRUE(root.mkpath("data"));
        ASSERT_TRUE(QFile::link(QStringLiteral(CORVANTA_BIN_DIR "/data/app.so"), root.filePath("data/app.so")));
        if (c.withModules)
            ASSERT_TRUE(QFile::link(QStringLiteral(CORVANTA_BIN_DIR "/data/plugins"), root.filePath("data/plugins")));
        const QString log = logUntilTheSessionCheck(exe);
        const qsizetype shown = log.indexOf(kShown);
        ASSERT_GE(shown, 0) << log.right(4000).toStdString();
        // Nothing stored: signed out, so the sign-in page follows the splash.
        const qsizetype checked = log.indexOf("session check: signed out");
        ASSERT_GT(checked, shown) << log.right(4000).toStdString();
        const qsizetype module = log.indexOf("corvanta_keyring.so");
        const qsizetype library = log.indexOf("libqt6keychain.so");
        if (c.withModules) {
            EXPECT_GT(module, shown) << log.right(4000).toStdString();
            EXPECT_GT(library, shown);
        } else {
            EXPECT_EQ(library, -1);
            EXPECT_EQ(log.count("module corvanta_keyring is missing"), 1) << log.right(4000).toStdString();
        }
        // Either way the session lasts for this run only, said once.
        EXPECT_EQ(log.count("the session is kept for this process only"), 1) << log.right(4000).toStdString();
    }
}

namespace {
volatile std::sig_atomic_t termsReceived = 0;
void countTerm(int) { termsReceived = termsReceived + 1; }
} // namespace

// A program that ended before the test signals it (it crashed, or never showed
// a window) has no process id: the signal must not go to id 0, the test's own
// process group, where it would end this program and the ctest running it.
TEST(HostProcessTest, ASignalForAProgramThatHasEndedReachesNoOne) {
    // SIGTERM is counted, not obeyed, while the case runs.
    struct Counting {
        struct sigaction before {};
        bool set = false;
        Counting() {
            struct sigaction counting {};
            counting.sa_handler = countTerm;
            sigemptyset(&counting.sa_mask);
            set = sigaction(SIGTERM, &counting, &before) == 0;
        }
        ~Counting() {
            if (set) sigaction(SIGTERM, &before, nullptr);
        }
    } counting;
    ASSERT_TRUE(counting.set);
    termsReceived = 0;
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(ended.waitForFinished(10000));
    EXPECT_FALSE(child_process::signalWhileRunning(ended, SIGTERM));
    QProcess running;
    child_process::endsWithTheTest(running);
    running.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted(10000));
    EXPECT_TRUE(child_process::signalWhileRunning(running, SIGTERM));
    EXPECT_TRUE(running.waitForFinished(10000));
    EXPECT_EQ(running.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(termsReceived, 0);
}
