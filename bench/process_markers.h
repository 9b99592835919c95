#pragma once

// Times a program's start from outside: the milliseconds from starting it
// until it writes a marker on its output (and then a second one, if given).

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

struct MarkerTimes {
    double first = -1;    // ms to the first marker; -1: not reached
    double firstCpu = -1; // what `cpuAtFirst` read then
    double second = -1;   // ms to the second marker, when one is awaited
};

// Ends the program once the markers are seen, or after `timeoutMs`.
inline MarkerTimes timeProcessMarkers(const QString& program, const QStringList& arguments,
                                      const QProcessEnvironment& env, const QByteArray& marker,
                                      const QByteArray& second = {},
                                      const std::function<double(qint64 pid)>& cpuAtFirst = {},
                                      int timeoutMs = 20000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    p.start(program, arguments);
    QByteArray seen;
    MarkerTimes t;
    while ((p.waitForReadyRead(100) || p.state() == QProcess::Running) && clock.elapsed() < timeoutMs) {
        seen += p.readAll();
        if (t.first < 0 && seen.contains(marker)) {
            t.first = clock.nsecsElapsed() / 1e6;
            if (cpuAtFirst) t.firstCpu = cpuAtFirst(p.processId());
            if (second.isEmpty()) break;
        }
        if (!second.isEmpty() && seen.contains(second)) {
            t.second = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    p.terminate();
    if (!p.waitForFinished(5000)) p.kill();
    p.waitForFinished(5000);
    return t;
}
