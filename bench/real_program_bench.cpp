// The real program timed as a shop uses it: the corvanta executable (its host
// window, shell and side panel), started against the test backend seeded with
// that many products, customers and sales, on the platform of the environment
// (offscreen unless QT_QPA_PLATFORM says otherwise; --xcb starts an X display
// of its own). First its start-up beside a one-line Qt window, then, for each
// size, one run of the program with its timing probe (real_program_probe.cpp,
// loaded through CORVANTA_BENCH_PROBE) driving it; each row is printed with
// its goal.
//
//   bench_real_program [sizes...] [--xcb] [--sales N] [--rounds R] [--start-rounds S] [--no-sections] [--keep DIR]
//   (default 1000 10000 100000, 500 sales, 3 rounds of scans, 5 start-up rounds; 0 rounds: no scans)
// Exits 1 when the program or its probe did not get through the road.
#include "bench_backend.h"
#include "process_markers.h"
#include "support/private_display.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <memory>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

const PrivateDisplay* display = nullptr;

// What every start of the program gets: a fresh home (settings, keyring
// fall-back, saved window place) and the platform chosen.
QProcessEnvironment programEnvironment(const QString& home) {
    auto env = QProcessEnvironment::systemEnvironment();
    if (display) display->applyTo(env);
    // Offscreen, a screen as large as the X display's (the default 800x600
    // would bring the program's narrow layout, without its side panel).
    if (env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")) == QLatin1String("offscreen")) {
        const QString config = home + QStringLiteral("/offscreen.json");
        QFile f(config);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    }
    for (const char* dir : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.insert(QString::fromLatin1(dir), home + u'/' + QString::fromLatin1(dir).toLower());
    env.insert(QStringLiteral("HOME"), home);
    // A shop's machine that has answered the program's prompts already (the
    // rating prompt after some sales, the launch's install prompt today): the
    // probe declines them should they come all the same.
    if (QDir().mkpath(home + QStringLiteral("/xdg_config_home/Corvanta/Corvanta"))) {
        QFile prefs(home + QStringLiteral("/xdg_config_home/Corvanta/Corvanta/preferences.json"));
        if (!prefs.exists() && prefs.open(QIODevice::WriteOnly))
            prefs.write(QJsonDocument(QJsonObject{{"app_review_has_rated", true},
                                                  {"companion_install_last_shown_day", QDate::currentDate().toString(Qt::ISODate)}})
                            .toJson());
    }
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    env.remove(QStringLiteral("CORVANTA_BENCH_PROBE"));
    return env;
}

struct StartTimes {
    double frame = -1, signIn = -1;
};

// Process start to the markers written on the program's error stream.
StartTimes timeStart(const QString& program, const QStringList& arguments, const QString& home, const QByteArray& marker,
                     const QByteArray& second) {
    auto env = programEnvironment(home);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("corvanta.host.info=true;corvanta.session.info=true"));
    const MarkerTimes m = timeProcessMarkers(program, arguments, env, marker, second);
    return {m.first, m.second};
}

QString ms(double v) { return v < 0 ? QStringLiteral("not reached") : QString::number(v, 'f', 1) + QStringLiteral(" ms"); }

// One row: the measure, the figure, the goal, and whether the figure meets it.
void row(const QString& measure, const QString& figure, const QString& goal, std::optional<bool> met) {
    out() << "  " << measure.leftJustified(58) << ' ' << figure.leftJustified(34) << " goal " << goal.leftJustified(12)
          << (met ? (*met ? "  ok" : "  OVER") : "") << Qt::endl;
}

std::vector<double> numbers(const QJsonArray& a) {
    std::vector<double> v;
    for (const QJsonValue& x : a) v.push_back(x.toDouble());
    return v;
}
QString medianWorst(const std::vector<double>& v) {
    if (v.empty() || *std::min_element(v.begin(), v.end()) < 0) return QStringLiteral("not reached");
    return QStringLiteral("%1 ms (worst %2)").arg(benchMedian(v), 0, 'f', 2).arg(benchWorst(v), 0, 'f', 2);
}

void startRows(int rounds, const QString& home) {
    const QString program = QStringLiteral(CORVANTA_PROGRAM), bare = QStringLiteral(BARE_WINDOW_PROGRAM);
    // Untimed once each: the libraries in the page cache for every round.
    timeStart(program, {}, home, "first frame: window shown", "first frame: sign-in shown");
    timeStart(bare, {QStringLiteral("--text")}, home, "first frame", {});
    std::vector<double> frame, signIn, text;
    for (int i = 0; i < rounds; ++i) {
        const StartTimes a = timeStart(program, {}, home, "first frame: window shown", "first frame: sign-in shown");
        const StartTimes t = timeStart(bare, {QStringLiteral("--text")}, home, "first frame", {});
        if (a.frame >= 0) frame.push_back(a.frame);
        if (a.signIn >= 0) signIn.push_back(a.signIn);
        if (t.frame >= 0) text.push_back(t.frame);
    }
    const auto fastest = [](const std::vector<double>& v) { return v.empty() ? -1 : *std::min_element(v.begin(), v.end()); };
    const double textMin = fastest(text);
    const auto ratio = [&](const std::vector<double>& v, double goal, const QString& what) {
        if (v.empty() || textMin <= 0) return row(what, QStringLiteral("not reached"), QStringLiteral("<= %1x").arg(goal), false);
        const double r = fastest(v) / textMin;
        row(what, QStringLiteral("%1x (%2 ms; one line %3 ms)").arg(r, 0, 'f', 3).arg(fastest(v), 0, 'f', 0).arg(textMin, 0, 'f', 0),
            QStringLiteral("<= %1x").arg(goal), r <= goal);
    };
    out() << "== start-up, fastest of " << rounds << " rounds beside a one-line Qt window" << Qt::endl;
    ratio(frame, 1.05, QStringLiteral("start -> first frame / a one-line Qt window"));
    ratio(signIn, 1.5, QStringLiteral("start -> sign-in card painted, usable / one-line window"));
}

bool probedRun(int size, quint16 port, const QString& home, int sales, int rounds, bool sections) {
    QProcess p;
    auto env = programEnvironment(home);
    const QString result = home + QStringLiteral("/probe-%1.json").arg(size);
    env.insert(QStringLiteral("CORVANTA_API_BASE_URL"), QStringLiteral("http://127.0.0.1:%1").arg(port));
    env.insert(QStringLiteral("CORVANTA_BENCH_PROBE"), QStringLiteral(CORVANTA_BENCH_PROBE));
    env.insert(QStringLiteral("CORVANTA_BENCH_PROBE_OUT"), result);
    env.insert(QStringLiteral("CORVANTA_BENCH_PROBE_SIZE"), QString::number(size));
    env.insert(QStringLiteral("CORVANTA_BENCH_PROBE_SALES"), QString::number(sales));
    env.insert(QStringLiteral("CORVANTA_BENCH_PROBE_ROUNDS"), QString::number(rounds));
    if (!sections) env.insert(QStringLiteral("CORVANTA_BENCH_PROBE_NO_SECTIONS"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray log;
    QObject::connect(&p, &QProcess::readyRead, [&] {
        const QByteArray got = p.readAll();
        log += got;
        if (qEnvironmentVariableIsSet("BENCH_DEBUG")) fputs(got.constData(), stderr);
    });
    p.start(QStringLiteral(CORVANTA_PROGRAM), {});
    // An event loop, not waitForFinished: the backend's log is read (and
    // dropped) meanwhile, or its full pipe would hold its answers.
    QEventLoop running;
    QObject::connect(&p, &QProcess::finished, &running, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &running, &QEventLoop::quit);
    QTimer::singleShot(60 * 60 * 1000, &running, &QEventLoop::quit);
    if (p.state() != QProcess::NotRunning) running.exec();
    if (p.state() != QProcess::NotRunning) p.kill(), p.waitForFinished(5000);
    log += p.readAll();
    QFile f(result);
    const QJsonObject r = f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    if (r.isEmpty()) {
        out() << "  the program wrote no timings (exit " << p.exitCode() << "):\n" << log.right(4000) << Qt::endl;
        return false;
    }

    const QJsonObject till = r.value("till").toObject();
    const double searchable = till.value("searchableMs").toDouble(-1);
    row(QStringLiteral("tap on the till -> first rows painted"), ms(till.value("firstRowsMs").toDouble(-1)), QStringLiteral("-"), {});
    row(QStringLiteral("tap on the till -> whole catalogue searchable"),
        ms(searchable) + QStringLiteral(" (%1 rows)").arg(till.value("rows").toInt()), QStringLiteral("<= 1.0 s"),
        searchable >= 0 && searchable <= 1000);
    row(QStringLiteral("tap on the till, longest UI stall"), ms(till.value("stallMs").toDouble()), QStringLiteral("<= 16.7 ms"),
        till.value("stallMs").toDouble() <= 16.7);

    for (const QJsonValue& v : r.value("scans").toArray()) {
        const QJsonObject s = v.toObject();
        const auto toFrame = numbers(s.value("cpuToFrameMs").toArray()), after = numbers(s.value("cpuAfterFrameMs").toArray());
        const int lines = s.value("lines").toInt();
        row(QStringLiteral("scan -> window painted, line %1, UI CPU to the frame").arg(lines), medianWorst(toFrame),
            QStringLiteral("<= 8 ms"), !toFrame.empty() && benchWorst(toFrame) <= 8);
        row(QStringLiteral("scan, line %1, UI CPU after the frame").arg(lines), medianWorst(after), QStringLiteral("<= 4 ms"),
            !after.empty() && benchWorst(after) <= 4);
        const auto idle = numbers(s.value("cpuIdleSameTimeMs").toArray());
        if (!idle.empty())
            row(QStringLiteral("  the idle loop's own CPU over as long a time"), medianWorst(idle), QStringLiteral("-"), {});
    }

    const auto stalls = numbers(r.value("saleStallsMs").toArray());
    if (!stalls.empty()) {
        row(QStringLiteral("\"Confirm\" -> receipt shown, first sale, longest UI stall"), ms(stalls.front()),
            QStringLiteral("<= 16.7 ms"), stalls.front() <= 16.7);
        const std::vector<double> later(stalls.begin() + 1, stalls.end());
        if (!later.empty())
            row(QStringLiteral("\"Confirm\" -> receipt shown, later sales, longest UI stall"), medianWorst(later),
                QStringLiteral("<= 16.7 ms"), benchWorst(later) <= 16.7);
    }
    if (r.contains("rssAfter20SalesMiB") && stalls.size() >= 20)
        row(QStringLiteral("resident memory after 20 sales"), QStringLiteral("%1 MiB").arg(r.value("rssAfter20SalesMiB").toDouble(), 0, 'f', 0),
            QStringLiteral("<= 220 MiB"), r.value("rssAfter20SalesMiB").toDouble() <= 220);
    if (r.contains("rssAtEndTrimmedMiB"))
        out() << QStringLiteral("  at the end: resident %1 MiB; the allocator's blocks in use %2 MiB, the freed ones it holds "
                                "%3 MiB; resident once those are handed back %4 MiB")
                     .arg(r.value("rssAtEndMiB").toDouble(), 0, 'f', 0)
                     .arg(r.value("heapInUseAtEndMiB").toDouble(), 0, 'f', 0)
                     .arg(r.value("heapFreeHeldAtEndMiB").toDouble(), 0, 'f', 0)
                     .arg(r.value("rssAtEndTrimmedMiB").toDouble(), 0, 'f', 0)
              << Qt::endl;
    if (r.contains("rssPerSaleKiB")) {
        const double perSale = r.value("rssPerSaleKiB").toDouble();
        row(QStringLiteral("memory over %1 sales in a row (resident, from the 20th)").arg(r.value("sales").toInt()),
            QStringLiteral("%1 KiB a sale (heap %2 KiB)").arg(perSale, 0, 'f', 2).arg(r.value("heapPerSaleKiB").toDouble(), 0, 'f', 2),
            QStringLiteral("<= 1 kB"), perSale * 1024 <= 1000);
    }

    std::vector<double> sectionStalls;
    const auto opening = [&](const QString& what, const QJsonObject& o) {
        const double stall = o.value("stallMs").toDouble();
        row(what, QStringLiteral("%1, CPU %2; stall %3").arg(ms(o.value("firstPaintMs").toDouble(-1)), ms(o.value("cpuToPaintMs").toDouble(-1)), ms(stall)),
            QStringLiteral("<= 16.7 ms"), o.value("firstPaintMs").toDouble(-1) >= 0 && stall <= 16.7);
        sectionStalls.push_back(stall);
    };
    for (const QJsonValue& v : r.value("sections").toArray())
        opening(QStringLiteral("tap on %1 -> first page painted").arg(v.toObject().value("section").toString()), v.toObject());
    if (r.contains("productForm")) opening(QStringLiteral("tap on \"new product\" -> product form painted"), r.value("productForm").toObject());
    if (!sectionStalls.empty())
        row(QStringLiteral("every section, dashboard, product form: longest UI stall"), ms(benchWorst(sectionStalls)),
            QStringLiteral("<= 16.7 ms"), benchWorst(sectionStalls) <= 16.7);

    const QJsonArray problems = r.value("problems").toArray();
    for (const QJsonValue& v : problems) out() << "  road: " << v.toString() << Qt::endl;
    return problems.isEmpty();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    int sales = 500, rounds = 3, startRounds = 5;
    bool xcb = false, sections = true;
    QString keep; // a folder where each run's home (timings, screenshots of a failed step) stays
    QString seeded; // a data folder kept seeded from one run to the next (old and new code timed in turns)
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sales") && i + 1 < args.size()) sales = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size()) rounds = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--start-rounds") && i + 1 < args.size()) startRounds = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--xcb")) xcb = true;
        else if (args[i] == QLatin1String("--no-sections")) sections = false;
        else if (args[i] == QLatin1String("--keep") && i + 1 < args.size()) keep = args[++i];
        else if (args[i] == QLatin1String("--data") && i + 1 < args.size()) seeded = args[++i];
        else if (args[i].toInt() > 0) sizes << args[i].toInt();
    }
    if (sizes.isEmpty()) sizes = {1000, 10000, 100000};
    std::sort(sizes.begin(), sizes.end());

    std::unique_ptr<PrivateDisplay> own;
    if (xcb) {
        own = std::make_unique<PrivateDisplay>();
        if (!own->available()) {
            out() << "--xcb: no X display could be started (Xvfb, scripts/install-deps)" << Qt::endl;
            return 1;
        }
        display = own.get();
    }
    const QString platform = display ? QStringLiteral("xcb") : qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    out() << "==== the corvanta program, " << platform << Qt::endl;
    QTemporaryDir home, data;
    if (startRounds > 0) startRows(startRounds, home.path());

    bool ok = true;
    for (int n : sizes) {
        BenchTestBackend backend(seeded.isEmpty() ? data.path() : seeded + QStringLiteral("/%1").arg(n), n);
        if (!backend.port) return 1;
        out() << "== " << n << " products, customers and sales (" << backend.seedLine << "), " << rounds << " rounds of scans, "
              << sales << " sales" << Qt::endl;
        // Each size starts from a fresh home, signed out.
        QTemporaryDir run(keep.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_real_program-XXXXXX")
                                         : keep + QStringLiteral("/%1-%2-XXXXXX").arg(platform).arg(n));
        run.setAutoRemove(keep.isEmpty());
        ok = probedRun(n, backend.port, run.path(), sales, rounds, sections) && ok;
    }
    return ok ? 0 : 1;
}
