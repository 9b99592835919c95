#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The built corvanta-test-backend on a fixed loopback port and one data
// folder, killed (SIGKILL: no chance to finish a write or answer it) and
// started again on the same data without blocking the test's event loop.
class RestartableBackend {
public:
    explicit RestartableBackend(QStringList extraArgs = {});
    ~RestartableBackend();

    quint16 port() const { return port_; }
    bool up() const { return up_; }
    int starts() const { return starts_; }
    // What the running process printed since it started.
    const QByteArray& output() const { return output_; }

    void start();
    void kill();
    // Runs the event loop until the backend listens; a start that failed
    // (the port still held by the killed one) is tried again.
    bool waitUntilUp(int ms = 30000);

private:
    QTemporaryDir dir_;
    QStringList extraArgs_;
    quint16 port_ = 0;
    std::unique_ptr<QProcess> process_;
    QByteArray output_;
    bool up_ = false;
    int starts_ = 0;
};
