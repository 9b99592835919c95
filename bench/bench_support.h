#pragma once

// What the client benchmarks share: a steady clock, the moment a widget has
// painted a state, the longest stall of the UI thread, the process's memory,
// and medians. Header-only; each benchmark is one program.
#include <QApplication>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

using BenchClock = std::chrono::steady_clock;

inline double benchMsSince(BenchClock::time_point t) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - t).count();
}
// Since the program's first call to it (a common clock for traces).
inline double benchMsSinceStart() {
    static const BenchClock::time_point start = BenchClock::now();
    return benchMsSince(start);
}
inline double benchMsBetween(BenchClock::time_point from, BenchClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Records when a widget has painted: `ready` is asked before its paint (was
// the state to show already there?), `painted` after it. Installed on one
// widget, or on the application with `target` choosing the widgets it
// watches (for a screen that does not exist yet when the clock starts).
class BenchPaintProbe : public QObject {
public:
    std::function<bool(QWidget*)> target;
    std::function<bool()> ready;
    std::function<void()> painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || inside_ || !watched->isWidgetType()) return false;
        if (target && !target(static_cast<QWidget*>(watched))) return false;
        const bool wasReady = ready && ready();
        inside_ = true;
        QCoreApplication::sendEvent(watched, event); // paint now, then look at the clock
        inside_ = false;
        if (wasReady && painted) painted();
        return true;
    }

private:
    bool inside_ = false;
};

// The longest gap between two turns of the event loop.
class BenchStallMeter : public QObject {
public:
    BenchStallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const auto now = BenchClock::now();
            static const bool debug = qEnvironmentVariableIsSet("BENCH_DEBUG");
            static const double listed = qEnvironmentVariableIsSet("BENCH_STALL_MS") ? qEnvironmentVariable("BENCH_STALL_MS").toDouble() : 16.7;
            if (debug && benchMsBetween(last_, now) > listed) fprintf(stderr, "  [%9.1f ms] == stall %.2f ms\n", benchMsSinceStart(), benchMsBetween(last_, now));
            longest = std::max(longest, benchMsBetween(last_, now));
            last_ = now;
        });
    }
    void start() {
        longest = 0;
        last_ = BenchClock::now();
        timer_.start();
    }
    void stop() { timer_.stop(); }
    double longest = 0;

private:
    QTimer timer_;
    BenchClock::time_point last_;
};

// The CPU time the calling thread has used, in ms.
inline double benchThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// A field of /proc/self/status ("VmRSS:", "VmHWM:") in MiB.
inline double benchMemoryMiB(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The peak resident memory is counted again from here (Linux: 5 resets VmHWM).
inline void benchResetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

inline double benchMedian(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
inline double benchWorst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Turns the event loop until `ready` holds or the time is up.
inline bool benchWaitUntil(const std::function<bool()>& ready, int timeoutMs = 60000) {
    const auto start = BenchClock::now();
    while (!ready() && benchMsSince(start) < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return ready();
}

// With BENCH_DEBUG set, every event the UI thread takes over 4 ms to handle
// is written out (receiver, event type, time), to find what a stall is.
class BenchApp : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        static const bool debug = qEnvironmentVariableIsSet("BENCH_DEBUG");
        if (!debug || QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
        // Named before the event: a receiver may delete itself while handling it.
        const QByteArray name = receiver->metaObject()->className();
        const QByteArray objectName = receiver->objectName().toUtf8();
        if (depth_ > 0) {
            if (event->type() != QEvent::Paint) return QApplication::notify(receiver, event);
            // A widget's own paint (its children paint in their own events).
            const auto start = BenchClock::now();
            const bool handled = QApplication::notify(receiver, event);
            const double ms = benchMsSince(start);
            static const double paintMs = qEnvironmentVariableIsSet("BENCH_PAINT_MS") ? qEnvironmentVariable("BENCH_PAINT_MS").toDouble() : 0.4;
            if (ms > paintMs) fprintf(stderr, "    paint of %s (%s): %.2f ms\n", name.constData(), objectName.constData(), ms);
            return handled;
        }
        const auto start = BenchClock::now();
        const int type = event->type();
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        const double ms = benchMsSince(start);
        if (ms > 4) fprintf(stderr, "  event %d to %s (%s): %.2f ms\n", type, name.constData(), objectName.constData(), ms);
        return handled;
    }

private:
    int depth_ = 0;
};
