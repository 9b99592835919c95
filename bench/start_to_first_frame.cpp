// Time from starting a process to its first frame: the corvanta program
// (the host's note once its shown window has finished its first paint)
// beside a bare Qt window and one drawing a line of text, each noting the end
// of its first paint the same way. They run alternately on the offscreen
// platform, so none profits from a warmer cache than another.
//   bench_start_to_first_frame [rounds] [--max-ratio R] [--attempts N]
// With --max-ratio the program fails when the application's fastest round
// exceeds R times the one-line window's fastest round in each of N sets of
// rounds (3 by default): the start-up check of scripts/test. A start that
// waits on something is slow in every set; a busy machine slows one at most.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// Milliseconds until the program wrote `marker` on its error stream; -1 on failure.
double timeToFirstFrame(const QString& program, const QByteArray& marker, const QString& configDir,
                        const QStringList& arguments = {}) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "corvanta.host.info=true");
    env.insert("XDG_CONFIG_HOME", configDir);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    p.start(program, arguments);
    QByteArray seen;
    double elapsed = -1;
    while (p.waitForReadyRead(100) || p.state() == QProcess::Running) {
        seen += p.readAll();
        if (seen.contains(marker)) {
            elapsed = clock.nsecsElapsed() / 1e6;
            break;
        }
        if (clock.elapsed() > 20000) break;
    }
    p.terminate();
    if (!p.waitForFinished(5000)) p.kill();
    p.waitForFinished(5000);
    return elapsed;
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

// One set of rounds; false when a program did not show its first frame.
bool measure(int rounds, const QString& configDir, QTextStream& out, double* best) {
    std::vector<double> corvanta, bare, text;
    for (int i = 0; i < rounds; ++i) {
        const double a = timeToFirstFrame(CORVANTA_PROGRAM, "first frame: window shown", configDir);
        const double b = timeToFirstFrame(BARE_WINDOW_PROGRAM, "first frame", configDir);
        const double t = timeToFirstFrame(BARE_WINDOW_PROGRAM, "first frame", configDir, {"--text"});
        if (a < 0 || b < 0 || t < 0) {
            out << "a program did not show its first frame\n";
            return false;
        }
        corvanta.push_back(a);
        bare.push_back(b);
        text.push_back(t);
    }
    const Summary c = summarise(corvanta), b = summarise(bare), t = summarise(text);
    out << "process start to first frame, " << rounds << " rounds (ms: median [min, max])\n";
    out << "  corvanta (application)  " << c.median << " [" << c.min << ", " << c.max << "]\n";
    out << "  bare Qt window          " << b.median << " [" << b.min << ", " << b.max << "]\n";
    out << "  one line of text        " << t.median << " [" << t.min << ", " << t.max << "]\n";
    const double ratio = t.median > 0 ? c.median / t.median : 0;
    // The fastest rounds are compared: a busy machine only adds to a
    // start-up, so the best round is the closest to the program's own cost.
    *best = t.min > 0 ? c.min / t.min : 0;
    out << "  application / text      " << ratio << " (fastest rounds: " << *best << ")\n";
    out.flush();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 10;
    int attempts = 3;
    double maxRatio = 0;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--max-ratio") && i + 1 < args.size()) maxRatio = args[++i].toDouble();
        else if (args[i] == QLatin1String("--attempts") && i + 1 < args.size()) attempts = std::max(1, args[++i].toInt());
        else rounds = std::max(1, args[i].toInt());
    }
    QTemporaryDir config;
    QTextStream out(stdout);

    // One untimed run each, so all start with the libraries in the page cache.
    timeToFirstFrame(CORVANTA_PROGRAM, "first frame: window shown", config.path());
    timeToFirstFrame(BARE_WINDOW_PROGRAM, "first frame", config.path());
    timeToFirstFrame(BARE_WINDOW_PROGRAM, "first frame", config.path(), {"--text"});

    if (maxRatio <= 0) attempts = 1;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        double best = 0;
        if (!measure(rounds, config.path(), out, &best)) return 1;
        if (maxRatio <= 0 || best <= maxRatio) return 0;
        out << "start-up is slower than " << maxRatio << "x the one-line window (set " << attempt << " of " << attempts
            << ")\n";
    }
    return 1;
}
