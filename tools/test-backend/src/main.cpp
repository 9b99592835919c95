// corvanta-test-backend: a local stand-in for the service's backend, so that
// the client can be tried and tested end to end without the real service.
#include "backend_context.h"
#include "backend_server.h"
#include "bench_seed.h"
#include "demo_seed.h"
#include "resource_engine.h"
#include "scheduler.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

namespace {
using demo::kDefaultDemoPassword;
using demo::kDefaultOperatorPassword;

// A flag wins over its environment variable, which wins over the default.
QString setting(const QCommandLineParser& parser, const QCommandLineOption& option, const char* env,
                const QString& fallback) {
    // An option given with an empty value still counts as set, so "--port=" yields an empty text
    // here and is refused by the port check in main, rather than falling through to the
    // environment.
    if (parser.isSet(option)) return parser.value(option);
    const QString fromEnv = qEnvironmentVariable(env);
    // A variable that is set but empty is treated like one that is not set, so a script can blank
    // it to get the default.
    return fromEnv.isEmpty() ? fallback : fromEnv;
}

// Gives the fallback for whatever is not a whole number from 1 to the largest int: "0", "-5",
// "abc" and "3000000000" (too large for an int) all end there. So does the empty text that the
// parser returns for an option not given, which lets callers pass the value without asking isSet
// first.
int positive(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? n : fallback;
}
} // namespace

// Runs the start-up steps in a fixed order: settings, routes, database, seeds, timers, then the
// listening socket, so that no request can arrive before the store is ready. Returns 2 for a bad
// port and 1 when a later step fails; otherwise the event loop's own result.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvanta-test-backend"));
    // Errors go to standard output too, so a script reading one stream sees either the listening
    // line or the reason there is none.
    QTextStream out(stdout);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Local test backend for Corvanta: a stand-in for trying the client, not the production service."));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"),
                                     QStringLiteral("Port on 127.0.0.1 (env CORVANTA_TEST_BACKEND_PORT, default 8787)."),
                                     QStringLiteral("port"));
    const QCommandLineOption dataOpt(QStringLiteral("data-dir"),
                                     QStringLiteral("Data folder (env CORVANTA_TEST_BACKEND_DATA)."),
                                     QStringLiteral("folder"));
    const QCommandLineOption demoPwOpt(
        QStringLiteral("demo-password"),
        QStringLiteral("Password of the demo employees, used when the data folder is created "
                       "(env CORVANTA_TEST_BACKEND_DEMO_PASSWORD, default \"%1\").")
            .arg(QLatin1String(kDefaultDemoPassword)),
        QStringLiteral("password"));
    const QCommandLineOption operatorPwOpt(
        QStringLiteral("operator-password"),
        QStringLiteral("Password of the operator account, used when the data folder is created "
                       "(env CORVANTA_TEST_BACKEND_OPERATOR_PASSWORD, default \"%1\").")
            .arg(QLatin1String(kDefaultOperatorPassword)),
        QStringLiteral("password"));
    const QCommandLineOption sessionTtlOpt(QStringLiteral("session-ttl"),
                                           QStringLiteral("Idle lifetime of a session in seconds (default 7200)."),
                                           QStringLiteral("seconds"));
    const QCommandLineOption rememberOpt(QStringLiteral("remember-days"),
                                         QStringLiteral("Lifetime of a remember token in days (default 30)."),
                                         QStringLiteral("days"));
    const QCommandLineOption otpTtlOpt(QStringLiteral("otp-ttl"),
                                       QStringLiteral("Lifetime of an e-mailed sign-in code in seconds (default 600)."),
                                       QStringLiteral("seconds"));
    const QCommandLineOption iterOpt(QStringLiteral("password-iterations"),
                                     QStringLiteral("PBKDF2 rounds for new password hashes (default 120000)."),
                                     QStringLiteral("rounds"));
    const QCommandLineOption bodyOpt(QStringLiteral("max-body-mb"),
                                     QStringLiteral("Largest request body in MiB; a larger one gets 413 (default 8)."),
                                     QStringLiteral("MiB"));
    // Declared without a value name, which makes it a plain switch: only isSet is asked for it.
    const QCommandLineOption faultsOpt(
        QStringLiteral("enable-faults"),
        QStringLiteral("Accept scripted failures on /__test/faults (for the client's failure tests)."));
    const QCommandLineOption seedProductsOpt(
        QStringLiteral("seed-products"),
        QStringLiteral("For benchmarks: the demo enterprise holds at least this many extra products."),
        QStringLiteral("count"));
    const QCommandLineOption seedCustomersOpt(
        QStringLiteral("seed-customers"),
        QStringLiteral("For benchmarks: the demo enterprise holds at least this many extra customers."),
        QStringLiteral("count"));
    const QCommandLineOption seedSalesOpt(
        QStringLiteral("seed-sales"),
        QStringLiteral("For benchmarks: the demo enterprise holds at least this many extra completed sales."),
        QStringLiteral("count"));
    parser.addOptions({seedProductsOpt, seedCustomersOpt, seedSalesOpt});

    parser.addOptions({portOpt, dataOpt, demoPwOpt, operatorPwOpt, sessionTtlOpt, rememberOpt, otpTtlOpt, iterOpt,
                       bodyOpt, faultsOpt});
    // Ends the process itself on --help or an unknown option, so neither creates the data folder.
    // Every option must have been added by now to be recognised.
    parser.process(app);

    // Declared before the timer, the scheduler and the server, so it is destroyed after them; the
    // purge callback below holds a reference to it.
    BackendContext ctx;
    BackendConfig& cfg = ctx.config;
    bool portOk = false;
    const uint port = setting(parser, portOpt, "CORVANTA_TEST_BACKEND_PORT", QStringLiteral("8787")).toUInt(&portOk);
    // Checked while still a uint: cast first, 65536 would wrap to 0 and quietly mean "pick a free
    // port". Negative numbers and other texts already fail in toUInt.
    if (!portOk || port > 65535) {
        out << "The port must be a number from 0 to 65535 (0 picks a free one)." << Qt::endl;
        return 2;
    }
    cfg.port = static_cast<quint16>(port);
    // The generic data location does not include the application's name, hence the subfolder added
    // by hand.
    cfg.dataDir = setting(parser, dataOpt, "CORVANTA_TEST_BACKEND_DATA",
                          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                              QStringLiteral("/corvanta-test-backend"));
    cfg.demoPassword = setting(parser, demoPwOpt, "CORVANTA_TEST_BACKEND_DEMO_PASSWORD",
                               QString::fromLatin1(kDefaultDemoPassword));
    cfg.operatorPassword = setting(parser, operatorPwOpt, "CORVANTA_TEST_BACKEND_OPERATOR_PASSWORD",
                                   QString::fromLatin1(kDefaultOperatorPassword));
    // Each field is its own fallback, so an option left out or unusable keeps the default already
    // held in the config.
    cfg.sessionTtlSeconds = positive(parser.value(sessionTtlOpt), cfg.sessionTtlSeconds);
    cfg.rememberTtlDays = positive(parser.value(rememberOpt), cfg.rememberTtlDays);
    cfg.otpTtlSeconds = positive(parser.value(otpTtlOpt), cfg.otpTtlSeconds);
    cfg.passwordIterations = positive(parser.value(iterOpt), cfg.passwordIterations);
    // The default makes a round trip through MiB: 8388608 bytes become 8, then 8388608 again. A
    // default that is not a whole number of MiB would be rounded down. The product is computed in
    // 64 bits, since 2048 MiB already overflows an int.
    cfg.maxBodyBytes = qint64(positive(parser.value(bodyOpt), int(cfg.maxBodyBytes / (1024 * 1024)))) * 1024 * 1024;

    // Succeeds as well when the folder already exists, as on every later start.
    if (!QDir().mkpath(cfg.dataDir)) {
        out << "Cannot create the data folder " << cfg.dataDir << Qt::endl;
        return 1;
    }
    // Routes first: the resources among them declare their tables.
    registerAllRoutes(ctx);

    QString error;
    // The steps run left to right and stop at the first failure, whose text is the one printed.
    if (!ctx.db.open(QDir(cfg.dataDir).filePath(QStringLiteral("backend.sqlite")), &error) ||
        !createResourceTables(ctx.db, &error) || !ctx.db.migrate(&error)) {
        out << "Cannot open the database: " << error << Qt::endl;
        return 1;
    }
    // Kept in a variable because seeding changes the answer, and the start-up messages below still
    // need to know whether this run filled the store.
    const bool created = ctx.db.isEmpty();
    if (created && !seedDemoData(ctx.db, cfg, &error)) {
        out << "Cannot seed the demo data: " << error << Qt::endl;
        return 1;
    }

    const BenchSeedCounts bench{positive(parser.value(seedProductsOpt), 0), positive(parser.value(seedCustomersOpt), 0),
                                positive(parser.value(seedSalesOpt), 0)};
    // Not tied to a newly created store: the counts are applied on any start that gives them,
    // after the demo data whose enterprise they extend.
    if (bench.any()) {
        QElapsedTimer seedTimer;
        seedTimer.start();
        if (!seedBenchmarkData(ctx.db, bench, &error)) {
            out << "Cannot seed the benchmark data: " << error << Qt::endl;
            return 1;
        }
        // These are the counts asked for, not the number of rows added by this run.
        out << "Benchmark data: " << bench.products << " products, " << bench.customers << " customers, "
            << bench.sales << " sales (" << seedTimer.elapsed() << " ms)" << Qt::endl;
    }

    // Done once by hand because the timer first fires only after a full interval of ten minutes.
    ctx.sessions.purgeExpired();
    QTimer purge;
    QObject::connect(&purge, &QTimer::timeout, [&ctx] { ctx.sessions.purgeExpired(); });
    purge.start(10 * 60 * 1000);

    // Work due by the clock (scheduled announcements, recurring documents,
    // overdue subscriptions): once at start for what fell due while stopped,
    // then every half minute.
    BackendScheduler scheduler(ctx, 30 * 1000);
    // Jobs are added before start() so that the round made at start includes them.
    addBackendJobs(scheduler);
    scheduler.start();

    BackendServer server(ctx, parser.isSet(faultsOpt));
    server.setScheduler(&scheduler);
    // Returns the port really in use, which differs from cfg.port when that is 0; a result of 0
    // means failure.
    const quint16 listening = server.listen(cfg.port);
    if (listening == 0) {
        out << "Cannot listen on 127.0.0.1:" << cfg.port << Qt::endl;
        return 1;
    }

    out << "Corvanta test backend: a local stand-in for trying the client, not the production service." << Qt::endl
        << "Data folder: " << cfg.dataDir << (created ? " (created, demo data seeded)" : "") << Qt::endl;
    printDemoAccounts(out, cfg, created);
    if (parser.isSet(faultsOpt)) out << "Scripted failures: on (/__test/faults, /__test/clock)" << Qt::endl;
    // Tests and scripts wait for this line.
    out << "Listening on http://127.0.0.1:" << listening << Qt::endl;
    // The timers fire only once this loop runs. Qt::endl has already flushed the line above, so a
    // script waiting on a pipe is not held up by buffering.
    return app.exec();
}
