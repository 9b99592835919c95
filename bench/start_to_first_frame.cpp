// Time from starting a process to its first frame: the corvanta program
// (the host's note once its shown window has finished its first paint, then
// the session gate's once the sign-in card is painted) beside a bare Qt window
// and one drawing a line of text, each noting the end of its first paint the
// same way. They run alternately, so none profits from a warmer cache than
// another, on the offscreen platform or, with --xcb, on an X display of the
// bench's own (Xvfb), as a shop's desktop draws: there the OpenGL driver,
// fonts and the window system are real.
//   bench_start_to_first_frame [rounds] [--xcb] [--against PROGRAM] [--max-ratio R] [--max-sign-in-ratio S] [--attempts N]
// --against times another build of the program in the same rounds (an A/B on the same cores);
// --program and --bare-window time other builds than this one's.
// With --max-ratio the program fails when the application's fastest round
// to its first frame exceeds R times the one-line window's fastest round (and
// with --max-sign-in-ratio, to the sign-in card, S times) in each of N sets of
// rounds (3 by default): the start-up check of scripts/test. A start that
// waits on something is slow in every set; a busy machine slows one at most.
#include "process_markers.h"
#include "support/private_display.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

const PrivateDisplay* startDisplay = nullptr; // set with --xcb
QString otherProgram; // --against: another build of the program, in the same rounds
QString mainProgram = QStringLiteral(CORVANTA_PROGRAM);        // --program
QString bareProgram = QStringLiteral(BARE_WINDOW_PROGRAM);     // --bare-window

// The process's CPU time (user and system, every thread) in milliseconds.
double processCpuMs(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

struct StartTimes {
    double frame = -1;  // ms to the first marker
    double frameCpu = -1;
    double signIn = -1; // ms to the second marker, when one is awaited
};

// Milliseconds until the program wrote `marker` (and then `second`, if given)
// on its error stream; -1 on failure.
StartTimes timeToFirstFrame(const QString& program, const QByteArray& marker, const QString& configDir,
                            const QStringList& arguments = {}, const QByteArray& second = {}) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (startDisplay) startDisplay->applyTo(env);
    env.insert("QT_LOGGING_RULES", "corvanta.host.info=true;corvanta.session.info=true");
    env.insert("XDG_CONFIG_HOME", configDir);
    const MarkerTimes m = timeProcessMarkers(program, arguments, env, marker, second, processCpuMs);
    return {m.first, m.firstCpu, m.second};
}

struct Summary {
    double median = 0, min = 0, max = 0;
};

Summary summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return {};
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

struct Ratios {
    double frame = 0;  // fastest rounds: application / one-line window, to the first frame
    double signIn = 0; // the same, to the sign-in card painted
};

void printRow(QTextStream& out, const char* name, const std::vector<double>& v) {
    const Summary s = summarise(v);
    out << name << s.median << " [" << s.min << ", " << s.max << "]\n";
}

// One set of rounds; false when a program did not show its first frame.
bool measure(int rounds, const QString& configDir, QTextStream& out, Ratios* best) {
    std::vector<double> corvanta, signIn, bare, text, corvantaCpu, textCpu, other, otherCpu, otherSignIn;
    for (int i = 0; i < rounds; ++i) {
        if (!otherProgram.isEmpty()) {
            const StartTimes o =
                timeToFirstFrame(otherProgram, "first frame: window shown", configDir, {}, "first frame: sign-in shown");
            if (o.frame >= 0) other.push_back(o.frame), otherCpu.push_back(o.frameCpu);
            if (o.signIn >= 0) otherSignIn.push_back(o.signIn);
        }
        const StartTimes a =
            timeToFirstFrame(mainProgram, "first frame: window shown", configDir, {}, "first frame: sign-in shown");
        const StartTimes b = timeToFirstFrame(bareProgram, "first frame", configDir);
        const StartTimes t = timeToFirstFrame(bareProgram, "first frame", configDir, {"--text"});
        if (a.frame < 0 || b.frame < 0 || t.frame < 0) {
            out << "a program did not show its first frame\n";
            return false;
        }
        corvanta.push_back(a.frame);
        corvantaCpu.push_back(a.frameCpu);
        if (a.signIn >= 0) signIn.push_back(a.signIn);
        bare.push_back(b.frame);
        text.push_back(t.frame);
        textCpu.push_back(t.frameCpu);
    }
    const Summary c = summarise(corvanta), t = summarise(text), s = summarise(signIn);
    const Summary cc = summarise(corvantaCpu), tc = summarise(textCpu);
    out << "process start to first frame, " << rounds << " rounds, " << (startDisplay ? "xcb (Xvfb)" : "offscreen")
        << " (ms: median [min, max])\n";
    printRow(out, "  corvanta (application)  ", corvanta);
    printRow(out, "  corvanta's CPU          ", corvantaCpu);
    printRow(out, "  bare Qt window          ", bare);
    printRow(out, "  one line of text        ", text);
    printRow(out, "  one line's CPU          ", textCpu);
    if (!signIn.empty()) printRow(out, "  corvanta, sign-in card  ", signIn);
    if (!other.empty()) {
        const Summary o = summarise(other), oc = summarise(otherCpu), os = summarise(otherSignIn);
        out << "  --against " << otherProgram << ", in the same rounds:\n";
        printRow(out, "    first frame           ", other);
        printRow(out, "    CPU                   ", otherCpu);
        if (!otherSignIn.empty()) printRow(out, "    sign-in card          ", otherSignIn);
        out << "    first frame / text    " << (t.median > 0 ? o.median / t.median : 0) << " (fastest rounds: "
            << (t.min > 0 ? o.min / t.min : 0) << ")\n";
        out << "    CPU / text            " << (tc.median > 0 ? oc.median / tc.median : 0) << "\n";
        if (!otherSignIn.empty())
            out << "    sign-in card / text   " << (t.median > 0 ? os.median / t.median : 0) << " (fastest rounds: "
                << (t.min > 0 ? os.min / t.min : 0) << ")\n";
    }
    // The fastest rounds are compared: a busy machine only adds to a
    // start-up, so the best round is the closest to the program's own cost.
    best->frame = t.min > 0 ? c.min / t.min : 0;
    best->signIn = t.min > 0 && !signIn.empty() ? s.min / t.min : 0;
    out << "  application / text      " << (t.median > 0 ? c.median / t.median : 0) << " (fastest rounds: " << best->frame
        << "; goal <= 1.05)\n";
    out << "  application CPU / text  " << (tc.median > 0 ? cc.median / tc.median : 0) << "\n";
    if (!signIn.empty())
        out << "  sign-in card / text     " << (t.median > 0 ? s.median / t.median : 0) << " (fastest rounds: " << best->signIn
            << "; goal <= 1.5)\n";
    else out << "  the sign-in card was not painted within 20 s\n";
    out.flush();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 10;
    int attempts = 3;
    double maxRatio = 0, maxSignInRatio = 0;
    bool xcb = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--max-ratio") && i + 1 < args.size()) maxRatio = args[++i].toDouble();
        else if (args[i] == QLatin1String("--max-sign-in-ratio") && i + 1 < args.size()) maxSignInRatio = args[++i].toDouble();
        else if (args[i] == QLatin1String("--attempts") && i + 1 < args.size()) attempts = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--xcb")) xcb = true;
        else if (args[i] == QLatin1String("--against") && i + 1 < args.size()) otherProgram = args[++i];
        else if (args[i] == QLatin1String("--program") && i + 1 < args.size()) mainProgram = args[++i];
        else if (args[i] == QLatin1String("--bare-window") && i + 1 < args.size()) bareProgram = args[++i];
        else rounds = std::max(1, args[i].toInt());
    }
    QTemporaryDir config;
    QTextStream out(stdout);
    std::unique_ptr<PrivateDisplay> display;
    if (xcb) {
        display = std::make_unique<PrivateDisplay>();
        if (display->available()) startDisplay = display.get();
        else out << "--xcb: no X display could be started (Xvfb, scripts/install-deps): measured offscreen\n";
    }

    // One untimed run each, so all start with the libraries in the page cache.
    timeToFirstFrame(mainProgram, "first frame: window shown", config.path(), {}, "first frame: sign-in shown");
    timeToFirstFrame(bareProgram, "first frame", config.path());
    timeToFirstFrame(bareProgram, "first frame", config.path(), {"--text"});

    const bool checking = maxRatio > 0 || maxSignInRatio > 0;
    if (!checking) attempts = 1;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        Ratios best;
        if (!measure(rounds, config.path(), out, &best)) return 1;
        const bool frameOk = maxRatio <= 0 || best.frame <= maxRatio;
        const bool signInOk = maxSignInRatio <= 0 || (best.signIn > 0 && best.signIn <= maxSignInRatio);
        if (!checking || (frameOk && signInOk)) return 0;
        if (!frameOk)
            out << "start-up is slower than " << maxRatio << "x the one-line window (set " << attempt << " of " << attempts << ")\n";
        if (!signInOk)
            out << "the sign-in card comes later than " << maxSignInRatio << "x the one-line window (set " << attempt << " of "
                << attempts << ")\n";
    }
    return 1;
}
