/*
 * Checks printer addresses and sends raw bytes to a printer over TCP without blocking. Each send
 * is a heap object that owns its socket and timer and moves from connecting to writing to closing
 * on their signals. Every outcome, good or bad, goes through finish, which reports the first
 * result and then schedules the object's deletion.
 */
#include "services/printing/raw_tcp_sender.h"

#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

bool isPrinterHostAddress(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 253) return false;
    // A colon occurs in neither a host name nor a dotted IPv4 address, so such text is IPv6 or
    // refused.
    if (t.contains(u':')) {
        QHostAddress v6;
        return v6.setAddress(t) && v6.protocol() == QAbstractSocket::IPv6Protocol;
    }
    static const QRegularExpression dotted(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"));
    if (dotted.match(t).hasMatch()) {
        for (const QString& part : t.split(u'.'))
            if (part.toInt() > 255) return false;
        return true;
    }
    // Labels of letters, digits and inner hyphens; the last one not all digits
    // (a number with dots left out is no name).
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    QStringList labels = t.split(u'.');
    if (labels.size() > 1 && labels.constLast().isEmpty()) labels.removeLast(); // "printer.local."
    for (const QString& l : labels)
        if (!label.match(l).hasMatch()) return false;
    // "000134" passes as a label but is refused here, and so is "1.2.3.4.5", whose last label is
    // "5".
    return !digits.match(labels.constLast()).hasMatch();
}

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
            // The same timer now limits the whole write and close; it is not restarted for each
            // chunk, so a peer that reads slowly can still run out of time.
            timer_->start(writeTimeoutMs_);
            // With nothing to write, bytesWritten would not fire, so the close is started here and
            // disconnected reports 0 >= 0, a success.
            if (bytes_.isEmpty()) {
                socket_->disconnectFromHost();
                return;
            }
            if (socket_->write(bytes_) != bytes_.size()) finish(false);
        });
        connect(socket_, &QTcpSocket::bytesWritten, this, [this](qint64 n) {
            // write only queues the data; the count grows as chunks leave, and the close waits for
            // the last one.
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

    void fail() { finish(false); }

private:
    void finish(bool ok) {
        if (finished_) return;
        finished_ = true;
        timer_->stop();
        // Detached before abort, which can itself emit disconnected and lead back here.
        socket_->disconnect(this);
        socket_->abort();
        // A QPointer is null both for a receiver that was destroyed and for one never given;
        // hadReceiver_ tells them apart, so only a destroyed receiver silences the callback.
        if (!hadReceiver_ || receiver_) {
            if (done_) done_(ok);
        }
        // Deferred because finish usually runs inside a signal of the socket or timer, which are
        // children of this object.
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
    // The job has no parent; finish is what frees it, so every path must reach it.
    auto* job = new TcpSendJob(bytes, receiver, std::move(done));
    // What is no address never reaches the system's resolver (which reads
    // "000134" as 0.0.0.92): nothing is sent.
    if (!isPrinterHostAddress(host)) return QTimer::singleShot(0, job, [job] { job->fail(); });
    job->start(host, port, connectTimeoutMs, writeTimeoutMs);
}

} // namespace detail
