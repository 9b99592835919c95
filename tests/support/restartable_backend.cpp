/*
 * Runs the test backend as a child process that keeps its port and data folder across kills.
 * Readiness comes from the child's printed output, so waitUntilUp keeps the event loop turning for
 * that output to be handled, and starts the backend itself when none is running.
 */
#include "support/restartable_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>

RestartableBackend::RestartableBackend(QStringList extraArgs) : extraArgs_(std::move(extraArgs)) {
    // A fixed port, so that the client finds the backend again after a restart.
    QTcpServer probe;
    // Port 0 lets the system pick a free port; the probe releases it when the constructor returns.
    probe.listen(QHostAddress::LocalHost, 0);
    port_ = probe.serverPort();
}

RestartableBackend::~RestartableBackend() {
    if (!process_) return;
    process_->kill();
    process_->waitForFinished(5000);
}

void RestartableBackend::start() {
    up_ = false;
    output_.clear();
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(process_.get(), &QProcess::readyRead, process_.get(), [this] {
        // Accumulated, because the listening line may arrive split over two reads.
        output_ += process_->readAll();
        if (!up_ && output_.contains("Listening on http://127.0.0.1:")) up_ = true;
    });
    process_->start(QStringLiteral(CORVANTA_BIN_DIR "/corvanta-test-backend"),
                    QStringList{QStringLiteral("--port"), QString::number(port_), QStringLiteral("--data-dir"), dir_.path(),
                                QStringLiteral("--password-iterations"), QStringLiteral("1000")} +
                        extraArgs_);
    // Counts attempts, including those that never reach listening.
    ++starts_;
}

void RestartableBackend::kill() {
    if (!process_) return;
    up_ = false;
    process_->kill();
    process_->waitForFinished(5000);
}

bool RestartableBackend::waitUntilUp(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!up_ && timer.elapsed() < ms) {
        if (!process_ || process_->state() == QProcess::NotRunning) start();
        // Handles events for at most about 20 ms before the deadline and process state are checked
        // again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return up_;
}
