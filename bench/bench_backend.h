#pragma once

// The test backend in its own process for the client benchmarks, on one data
// folder seeded up to `size` products, customers and sales. Needs
// CORVANTA_TEST_BACKEND (the backend program) defined by the build;
// BENCH_TEST_BACKEND names another one (an older build, to time both in turns).
#include "bench_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <cstdio>

// The test backend on one data folder, seeded up to `size` of everything.
class BenchTestBackend {
public:
    BenchTestBackend(const QString& dataDir, int size) {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        const QString n = QString::number(size);
        process_.start(qEnvironmentVariable("BENCH_TEST_BACKEND", QStringLiteral(CORVANTA_TEST_BACKEND)),
                       {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), dataDir,
                        QStringLiteral("--password-iterations"), QStringLiteral("1000"), QStringLiteral("--seed-products"), n,
                        QStringLiteral("--seed-customers"), n, QStringLiteral("--seed-sales"), n});
        static const QRegularExpression listening(QStringLiteral("Listening on http://127\\.0\\.0\\.1:(\\d+)"));
        static const QRegularExpression seeded(QStringLiteral("Benchmark data: [^\\n]*"));
        QByteArray seen;
        const auto start = BenchClock::now();
        while (benchMsSince(start) < 15 * 60 * 1000 && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(100);
            seen += process_.readAll();
            if (const auto m = listening.match(QString::fromUtf8(seen)); m.hasMatch()) {
                port = quint16(m.captured(1).toUInt());
                seedLine = seeded.match(QString::fromUtf8(seen)).captured(0);
                // Its request log is dropped as it comes; with BENCH_DEBUG each
                // line is written out with the time it came, beside the client's.
                QObject::connect(&process_, &QProcess::readyRead, &process_, [this] {
                    const QByteArray lines = process_.readAll();
                    if (!qEnvironmentVariableIsSet("BENCH_DEBUG")) return;
                    for (const QByteArray& line : lines.split('\n'))
                        if (!line.trimmed().isEmpty()) fprintf(stderr, "  [%9.1f ms] backend: %s\n", benchMsSinceStart(), line.constData());
                });
                return;
            }
        }
        fprintf(stderr, "the backend did not start:\n%s\n", seen.constData());
    }
    ~BenchTestBackend() {
        process_.terminate();
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished(5000);
    }
    quint16 port = 0;
    QString seedLine;

private:
    QProcess process_;
};

