#include "services/printing/raw_tcp_sender.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace detail {

namespace {
class TcpSendJob : public QObject {
public:
    TcpSendJob(const QByteArray& bytes, QObject* receiver, std::function<void(bool)> done)
        : bytes_(bytes), receiver_(receiver), hadReceiver_(receiver != nullptr), done_(std::move(done)) {
        socket_ = new QTcpSocket(this);
        timer_ = new QTimer(this);
        timer_->setSingleShot(true);
    }

    void start(const QString& host, int port, int connectTimeoutMs, int writeTimeoutMs) {
        writeTimeoutMs_ = writeTimeoutMs;
        connect(timer_, &QTimer::timeout, this, [this] { finish(false); });
        connect(socket_, &QTcpSocket::connected, this, [this] {
            timer_->start(writeTimeoutMs_);
            if (bytes_.isEmpty()) {
                socket_->disconnectFromHost();
                return;
            }
            if (socket_->write(bytes_) != bytes_.size()) finish(false);
        });
        connect(socket_, &QTcpSocket::bytesWritten, this, [this](qint64 n) {
            written_ += n;
            if (written_ >= bytes_.size() && socket_->state() == QAbstractSocket::ConnectedState)
                socket_->disconnectFromHost();
        });
        connect(socket_, &QTcpSocket::disconnected, this, [this] { finish(written_ >= bytes_.size()); });
        connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            // A printer that hangs up once it has every byte has printed them.
            if (e == QAbstractSocket::RemoteHostClosedError && written_ >= bytes_.size()) finish(true);
            else finish(false);
        });
        timer_->start(connectTimeoutMs);
        socket_->connectToHost(host, static_cast<quint16>(port));
    }

private:
    void finish(bool ok) {
        if (finished_) return;
        finished_ = true;
        timer_->stop();
        socket_->disconnect(this);
        socket_->abort();
        if (!hadReceiver_ || receiver_) {
            if (done_) done_(ok);
        }
        deleteLater();
    }

    QByteArray bytes_;
    QPointer<QObject> receiver_;
    bool hadReceiver_;
    std::function<void(bool)> done_;
    QTcpSocket* socket_ = nullptr;
    QTimer* timer_ = nullptr;
    qint64 written_ = 0;
    int writeTimeoutMs_ = 0;
    bool finished_ = false;
};
} // namespace

void sendRawTcp(const QString& host, int port, const QByteArray& bytes, int connectTimeoutMs, int writeTimeoutMs,
                QObject* receiver, std::function<void(bool)> done) {
    auto* job = new TcpSendJob(bytes, receiver, std::move(done));
    job->start(host, port, connectTimeoutMs, writeTimeoutMs);
}

} // namespace detail
