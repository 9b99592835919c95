#pragma once

// An X display of the process's own (Xvfb), for what must be checked or timed
// where a shop's desktop draws (Qt's xcb platform) rather than offscreen.
// Unavailable when Xvfb is not installed (scripts/install-deps installs it).
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <unistd.h>

class PrivateDisplay {
public:
    PrivateDisplay() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) return;
        // A number of this process's own; the next ones if another server holds it.
        for (int attempt = 0; attempt < 8 && name_.isEmpty(); ++attempt) {
            const int number = 200 + (int(::getpid()) * 7 + attempt * 131) % 5000;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFileInfo::exists(socket) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) continue;
            server_.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                 QStringLiteral("-noreset")});
            if (!server_.waitForStarted(5000)) return;
            QDeadlineTimer deadline(10000);
            while (!deadline.hasExpired() && server_.state() == QProcess::Running && !QFileInfo::exists(socket))
                QThread::msleep(10);
            if (server_.state() == QProcess::Running && QFileInfo::exists(socket)) name_ = QStringLiteral(":%1").arg(number);
            else stop();
        }
    }
    ~PrivateDisplay() { stop(); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool available() const { return !name_.isEmpty(); }
    // The DISPLAY to give a program: ":N".
    QString name() const { return name_; }
    // What a program started on this display needs in its environment.
    void applyTo(QProcessEnvironment& env) const {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), name_);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }

private:
    void stop() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
        server_.waitForFinished(2000);
    }
    QProcess server_;
    QString name_;
};
