// Time from starting a process to its first frame: the corvanta program
// (the application's first frame, when the host shows its window) beside a
// bare Qt window and one drawing a line of text. They run alternately on the
// offscreen platform, so none profits from a warmer cache than another.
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    QTemporaryDir config;
    QTextStream out(stdout);

    // One untimed run each, so all start with the libraries in the page cache.
    timeToFirstFrame(CORVANTA_PROGRAM, "first frame: window shown", config.path());
    timeToFirstFrame(BARE_WINDOW_PROGRAM, "first frame", config.path());
    timeToFirstFrame(BARE_WINDOW_PROGRAM, "first frame", config.path(), {"--text"});

    std::vector<double> corvanta, bare, text;
    for (int i = 0; i < rounds; ++i) {
        const double a = timeToFirstFrame(CORVANTA_PROGRAM, "first frame: window shown", config.path());
        const double b = timeToFirstFrame(BARE_WINDOW_PROGRAM, "first frame", config.path());
        const double t = timeToFirstFrame(BARE_WINDOW_PROGRAM, "first frame", config.path(), {"--text"});
        if (a < 0 || b < 0 || t < 0) {
            out << "a program did not show its first frame\n";
            return 1;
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
    out << "  application / text      " << (t.median > 0 ? c.median / t.median : 0) << "\n";
    return 0;
}
