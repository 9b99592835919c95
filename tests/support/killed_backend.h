#pragma once

// The backend on one port and one data folder, killed (SIGKILL) and started
// again without blocking the test's event loop: for the tests of what a
// crash in the middle of a write leaves.
#include "support/backend_patience.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include "support/child_process.h"
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <memory>

class KilledBackend {
public:
    // extraArgs go to every start (e.g. "--enable-faults").
    explicit KilledBackend(QStringList extraArgs = {}) : extraArgs_(std::move(extraArgs)) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
    }
    ~KilledBackend() {
        if (process_) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }

    quint16 port() const { return port_; }
    QString dataDir() const { return dir_.path(); }
    bool up() const { return up_; }
    int starts() const { return starts_; }
    int questionsAnswered() const { return questions_; }

    void start() {
        up_ = false;
        output_.clear();
        process_ = std::make_unique<QProcess>();
        child_process::endsWithTheTest(*process_);
        process_->setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(process_.get(), &QProcess::readyRead, process_.get(), [this] {
            const QByteArray chunk = process_->readAll();
            // The request log: each question about a lost sale is one line.
            questions_ += int(chunk.count("GET /api/pos-sales.php"));
            output_ += chunk;
            if (!up_ && output_.contains("Listening on http://127.0.0.1:")) {
                up_ = true;
                output_.clear();
            }
            if (output_.size() > 1 << 20) output_.clear();
        });
        process_->start(QStringLiteral(CORVANTA_BIN_DIR "/corvanta-test-backend"),
                        QStringList{QStringLiteral("--port"), QString::number(port_), QStringLiteral("--data-dir"), dir_.path(),
                                    QStringLiteral("--password-iterations"), QStringLiteral("1000")} +
                            extraArgs_);
        ++starts_;
    }
    // SIGKILL: no chance to finish a write or answer it.
    void kill() {
        if (!process_) return;
        up_ = false;
        process_->kill();
        process_->waitForFinished(5000);
    }
    // Woken by each piece of the backend's output; a loaded machine may take
    // many seconds to start it again.
    bool waitUntilUp(int ms = kBackendPatienceMs) {
        QElapsedTimer t;
        t.start();
        while (!up_ && t.elapsed() < ms) {
            // A start that failed (the port still held) is tried again.
            if (process_->state() == QProcess::NotRunning) start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return up_;
    }

private:
    QTemporaryDir dir_;
    QStringList extraArgs_;
    quint16 port_ = 0;
    std::unique_ptr<QProcess> process_;
    QByteArray output_;
    bool up_ = false;
    int starts_ = 0;
    int questions_ = 0;
};

