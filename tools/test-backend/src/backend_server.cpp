#include "backend_server.h"

#include "checked_number.h"
#include "http_gzip.h"
#include "scheduler.h"

#include <QAbstractHttpServer>
#include <QDebug>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>
#include <QThread>
#include <exception>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#include <limits>

// QHttpServer's own router is not used: every request comes here, with its
// socket, so that a scripted fault can cut or reset the connection.
class HttpFrontend : public QAbstractHttpServer {
public:
    std::function<void(const QHttpServerRequest&, QTcpSocket*)> onRequest;
    static QHttpServerResponder responderFor(const QHttpServerRequest& request, QTcpSocket* socket) {
        return makeResponder(request, socket);
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        onRequest(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}
};

namespace {
// Watches the request heads of one connection as they arrive, before the
// HTTP layer reads the body into memory: a declared body over the limit is
// answered 413 at once, the HTTP layer lets go of the connection, and what the
// client still sends is read and dropped (so that it reads the answer rather
// than a reset) until the declared length or a few seconds have passed.
class BackendBodyGuard : public QObject {
public:
    BackendBodyGuard(QTcpSocket* socket, qint64 limit, QObject* http)
        : QObject(socket), socket_(socket), limit_(limit), http_(http) {
        connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
    }

private:
    static constexpr qint64 kHeadLimit = 64 * 1024;

    void onReadyRead() {
        if (refused_) return drain();
        // The HTTP layer reads everything on each signal, after us: what is
        // unread now is what just came in.
        QByteArray fresh = socket_->peek(socket_->bytesAvailable());
        while (!fresh.isEmpty() && !refused_) {
            if (bodyLeft_ > 0) {
                const qint64 n = qMin<qint64>(bodyLeft_, fresh.size());
                bodyLeft_ -= n;
                fresh.remove(0, n);
                continue;
            }
            head_ += fresh;
            fresh.clear();
            const qsizetype end = head_.indexOf("\r\n\r\n");
            if (end < 0) {
                if (head_.size() > kHeadLimit) refuse(431, "Request Header Fields Too Large");
                return;
            }
            const qint64 length = declaredLength(head_.left(end));
            const qint64 limit = limitFor(head_.left(head_.indexOf('\n')));
            fresh = head_.mid(end + 4);
            head_.clear();
            if (length == kUnreadable) return refuse(400, "Bad Request");
            if (length < 0) return refuse(411, "Length Required");
            if (length > limit) return refuse(413, "Payload Too Large", length - fresh.size());
            bodyLeft_ = length;
        }
    }

    // The limit for a request line: the live cart is small by nature (a few
    // hundred lines at most), so it gets a limit of its own.
    qint64 limitFor(const QByteArray& requestLine) const {
        if (requestLine.contains(" /api/pos-cart-sync.php")) return qMin<qint64>(limit_, 1024 * 1024);
        return limit_;
    }

    static constexpr qint64 kMaxDeclared = qint64(1) << 50;
    static constexpr qint64 kUnreadable = -2;

    // The Content-Length of a head, 0 without one, -1 for a chunked body
    // (its size is not known before it is read), kUnreadable for a length
    // that is not a count.
    static qint64 declaredLength(const QByteArray& head) {
        qint64 length = 0;
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "transfer-encoding" && value.toLower().contains("chunked")) return -1;
            if (name == "content-length") {
                // A length that is no plain count (a sign, a fraction, more
                // digits than any body) cannot be trusted to frame the body.
                const std::optional<qint64> n = wire::readCount(value, kMaxDeclared);
                if (!n) return kUnreadable;
                length = *n;
            }
        }
        return length;
    }

    void refuse(int status, const QByteArray& reason, qint64 stillToCome = 0) {
        refused_ = true;
        // The HTTP layer lets go of this connection: no more reading, parsing or answering.
        socket_->disconnect(http_);
        connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
        if (socket_->isTransactionStarted()) socket_->commitTransaction();
        // What is still unread here (already seen by the guard) is dropped too,
        // then the rest of the declared body; closing earlier would reset the
        // connection under the client's feet before it reads the answer.
        dropLeft_ = socket_->bytesAvailable() + qMax<qint64>(0, stillToCome);
        const ApiReply reply = status == 413 ? replies::tooLarge()
                                             : ApiReply::fail(status, QString::fromLatin1(reason));
        socket_->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " +
                       reply.contentType + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                       "\r\nConnection: close\r\n\r\n" + reply.body);
        socket_->flush();
        qInfo().noquote() << "request refused before reading its body:" << status;
        // The answer is out; the connection closes once the declared body has
        // been read and dropped, so the client reads the answer rather than a
        // reset. A sender that goes quiet for a few seconds is cut (its
        // connection is not held for ever), one that goes on sending, however
        // slowly, is not, up to a couple of minutes.
        idle_ = new QTimer(socket_);
        idle_->setSingleShot(true);
        connect(idle_, &QTimer::timeout, socket_, [s = socket_] { s->abort(); });
        QTimer::singleShot(120000, socket_, [s = socket_] { s->abort(); });
        drain();
    }

    void drain() {
        dropLeft_ -= socket_->readAll().size();
        if (dropLeft_ <= 0) {
            idle_->stop();
            socket_->disconnectFromHost();
            return;
        }
        idle_->start(5000);
    }

    QTcpSocket* socket_;
    qint64 limit_;
    QObject* http_;
    QByteArray head_;
    qint64 bodyLeft_ = 0;
    bool refused_ = false;
    qint64 dropLeft_ = 0;
    QTimer* idle_ = nullptr;
};

// Hands each new connection to the HTTP layer with its body guard in front.
class BackendTcpServer : public QTcpServer {
public:
    BackendTcpServer(qint64 limit, QObject* http, QObject* parent) : QTcpServer(parent), limit_(limit), http_(http) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Connected before the HTTP layer's own handler, so it runs first.
        new BackendBodyGuard(socket, limit_, http_);
        addPendingConnection(socket);
    }

private:
    qint64 limit_;
    QObject* http_;
};

QByteArray methodName(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    default: return "OTHER";
    }
}

const QString kFaultPath = QStringLiteral("/__test/faults");
const QString kClockPath = QStringLiteral("/__test/clock");
const QString kStoragePath = QStringLiteral("/__test/storage");
} // namespace

BackendServer::BackendServer(BackendContext& ctx, bool faultsEnabled, QObject* parent)
    : QObject(parent), ctx_(ctx), faultsEnabled_(faultsEnabled), server_(std::make_unique<HttpFrontend>()),
      workers_(new QThreadPool(this)), streamers_(new QThreadPool(this)) {
    server_->onRequest = [this](const QHttpServerRequest& request, QTcpSocket* socket) { handle(request, socket); };
    // Hashing is CPU work: as many at once as there are cores, one kept for the server thread.
    workers_->setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
    // A few tills opening at once each get their catalogue made beside the
    // others; more wait for a free one.
    streamers_->setMaxThreadCount(qBound(1, QThread::idealThreadCount() / 2, 4));
}

BackendServer::~BackendServer() {
    for (const Streaming& s : std::as_const(streams_)) s.stop->store(true);
    streamers_->waitForDone();
    workers_->waitForDone();
}

quint16 BackendServer::listen(quint16 port) {
    auto* tcp = new BackendTcpServer(ctx_.config.maxBodyBytes, server_.get(), this);
    if (!tcp->listen(QHostAddress::LocalHost, port)) {
        delete tcp;
        return 0;
    }
    server_->bind(tcp);
    return tcp->serverPort();
}

void BackendServer::writeWhole(QHttpServerResponder& responder, const ApiReply& reply) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Cache-Control", "no-store");
    for (const auto& h : reply.headers) responder.writeHeader(h.first, h.second);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

void BackendServer::send(std::shared_ptr<QHttpServerResponder> responder, QPointer<QTcpSocket> socket,
                         const ApiReply& reply, bool gzip) {
    if (!socket) return;
    if (reply.stream) return startStream(std::move(responder), socket, reply, gzip);
    writeWhole(*responder, reply);
}

namespace {
// Thrown through a stream's own code when its client has gone.
struct BackendStreamStopped {};

QByteArray backendChunk(QByteArrayView piece) {
    QByteArray bytes = QByteArray::number(piece.size(), 16) + "\r\n";
    bytes.reserve(bytes.size() + piece.size() + 2);
    bytes += piece;
    bytes += "\r\n";
    return bytes;
}

// A streamed body made from `db`, compressed when `gzip`, each piece of what
// goes out handed to `out`.
void backendMakeStream(const ApiReply& reply, Database& db, bool gzip, const ApiReply::BodyWriter& out) {
    if (!gzip) return reply.stream(db, out);
    http_gzip::PieceStream compressed(out);
    reply.stream(db, [&compressed](QByteArrayView piece) { compressed.write(piece); });
    compressed.finish();
}
} // namespace

void BackendServer::startStream(std::shared_ptr<QHttpServerResponder> responder, QPointer<QTcpSocket> socket,
                                const ApiReply& reply, bool gzip) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status < 400 ? " OK" : " Error") +
                      "\r\nContent-Type: " + reply.contentType + "\r\nCache-Control: no-store\r\n";
    for (const auto& h : reply.headers) head += h.first + ": " + h.second + "\r\n";
    // A streamed body is a large one (the till's catalogue): compressed
    // when the client takes it, it is a fraction of the bytes to send.
    if (gzip) head += "Content-Encoding: gzip\r\n";
    head += "Vary: Accept-Encoding\r\nTransfer-Encoding: chunked\r\n\r\n";
    socket->write(head);
    socket->flush();

    const QString file = ctx_.db.filePath();
    if (file.isEmpty()) {
        // A store with no file of its own cannot be opened twice: made here.
        backendMakeStream(reply, ctx_.db, gzip, [&socket](QByteArrayView piece) {
            if (piece.isEmpty() || !socket) return;
            socket->write(backendChunk(piece));
            socket->flush();
        });
        if (socket) {
            socket->write("0\r\n\r\n");
            socket->flush();
        }
        return;
    }

    const quint64 id = ++lastStream_;
    auto stop = std::make_shared<std::atomic_bool>(false);
    Streaming& s = streams_[id];
    s.responder = std::move(responder);
    s.socket = socket;
    s.stop = stop;
    s.gone = connect(socket, &QTcpSocket::disconnected, this, [stop] { stop->store(true); });
    // Nothing of the server's is touched there but through queued calls to
    // it; the pieces arrive in the order they are made.
    streamers_->start([this, id, stop, file, reply, gzip] {
        bool whole = false;
        {
            Database reader;
            QString error;
            if (!reader.openToRead(file, &error)) {
                qWarning().noquote() << "streamed answer: the store could not be opened to read:" << error;
            } else {
                const auto chunk = [this, id, &stop](QByteArrayView piece) {
                    if (stop->load()) throw BackendStreamStopped{};
                    if (piece.isEmpty()) return;
                    QMetaObject::invokeMethod(
                        this, [this, id, bytes = backendChunk(piece)] { streamPiece(id, bytes); }, Qt::QueuedConnection);
                };
                try {
                    // Every read of the answer sees the store as it stood at its first.
                    Database::Transaction snapshot(reader);
                    backendMakeStream(reply, reader, gzip, chunk);
                    whole = true;
                } catch (const BackendStreamStopped&) {
                } catch (const std::exception& e) {
                    qWarning() << "streamed answer failed:" << e.what();
                } catch (...) {
                    qWarning() << "streamed answer failed";
                }
                reader.close();
            }
        }
        QMetaObject::invokeMethod(this, [this, id, whole] { endStream(id, whole); }, Qt::QueuedConnection);
    });
}

void BackendServer::streamPiece(quint64 id, const QByteArray& bytes) {
    const auto it = streams_.constFind(id);
    if (it == streams_.cend() || !it->socket || !it->socket->isOpen()) return;
    it->socket->write(bytes);
    it->socket->flush();
}

void BackendServer::endStream(quint64 id, bool whole) {
    const Streaming s = streams_.take(id);
    disconnect(s.gone);
    if (!s.socket || !s.socket->isOpen()) return;
    if (whole) {
        s.socket->write("0\r\n\r\n");
        s.socket->flush();
    } else {
        s.socket->abort();
    }
}

void BackendServer::answer(const QHttpServerRequest& request, QTcpSocket* socket, const ApiReply& reply) {
    send(std::make_shared<QHttpServerResponder>(HttpFrontend::responderFor(request, socket)), socket, reply,
         http_gzip::accepts(request.value("Accept-Encoding")));
}

void BackendServer::answerLater(std::shared_ptr<QHttpServerResponder> responder, QPointer<QTcpSocket> socket,
                                ApiReply reply, const QString& logLine) {
    if (!reply.deferred) {
        qInfo().noquote() << logLine << reply.status;
        send(responder, socket, reply, false);
        return;
    }
    const auto deferred = reply.deferred;
    QPointer<BackendServer> self(this);
    workers_->start([self, deferred, responder, socket, logLine] {
#ifdef Q_OS_LINUX
        // Hashing yields to the server thread: a nicer worker does not hold up
        // its answers (set once per worker thread; raising it back is not allowed).
        static thread_local const bool niced = setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 5) == 0;
        (void)niced;
#endif
        QVariant result;
        try {
            result = deferred->work();
        } catch (...) {
            qWarning() << "deferred work failed";
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, deferred, responder, socket, logLine, result] {
                if (!self) return;
                ApiReply next;
                try {
                    next = deferred->then(result);
                } catch (const std::exception& e) {
                    qWarning() << "deferred answer failed:" << e.what();
                    next = ApiReply::fail(500, QStringLiteral("Erreur interne du serveur"));
                } catch (...) {
                    next = ApiReply::fail(500, QStringLiteral("Erreur interne du serveur"));
                }
                self->answerLater(responder, socket, next, logLine);
            },
            Qt::QueuedConnection);
    });
}

void BackendServer::handle(const QHttpServerRequest& request, QTcpSocket* socket) {
    ApiRequest req;
    req.method = methodName(request.method());
    req.query = request.query();
    for (const auto& h : request.headers()) req.headers.insert(h.first.toLower(), h.second);
    req.body = request.body();
    req.peer = request.remoteAddress().toString();
    const QString path = request.url().path();

    if (path == kClockPath) {
        const ApiReply reply = faultsEnabled_ && scheduler_ ? scheduler_->clockAdmin(req) : replies::notFound();
        qInfo().noquote() << req.method << path << reply.status;
        answer(request, socket, reply);
        return;
    }
    if (path == kStoragePath) {
        const ApiReply reply = faultsEnabled_ ? storageAdmin(req) : replies::notFound();
        qInfo().noquote() << req.method << path << reply.status;
        answer(request, socket, reply);
        return;
    }
    if (path == kFaultPath) {
        const ApiReply reply = faultsEnabled_ ? faultAdmin(req) : replies::notFound();
        qInfo().noquote() << req.method << path << reply.status;
        answer(request, socket, reply);
        return;
    }
    static const QRegularExpression apiPath(QStringLiteral("^/api/([A-Za-z0-9_-]+)\\.php$"));
    const auto match = apiPath.match(path);
    if (!match.hasMatch()) {
        qInfo().noquote() << req.method << path << 404;
        answer(request, socket, replies::notFound());
        return;
    }
    req.file = match.captured(1);
    if (faultsEnabled_) {
        if (const auto fault = faults_.take(req.file, req.method)) {
            answerWithFault(request, socket, req, *fault);
            return;
        }
    }
    const ApiReply reply = dispatch(req);
    if (reply.deferred) {
        // The responder is made now, while the request is alive; it is used later.
        answerLater(std::make_shared<QHttpServerResponder>(HttpFrontend::responderFor(request, socket)),
                    QPointer<QTcpSocket>(socket), reply, QString::fromLatin1(req.method) + u' ' + path);
        return;
    }
    // One line per request; cookies, tokens and bodies are never logged.
    qInfo().noquote() << req.method << path << reply.status;
    answer(request, socket, reply);
}

void BackendServer::answerWithFault(const QHttpServerRequest& request, QTcpSocket* socket, const ApiRequest& req,
                                    const FaultRule& fault) {
    using Mode = FaultRule::Mode;
    // A delayed or cut answer is still worked out, as a server whose answer
    // is lost on the way would have done; the other faults stand for a server
    // that failed before doing anything.
    ApiReply reply;
    switch (fault.mode) {
    case Mode::Delay:
    case Mode::Truncated:
        reply = dispatch(req);
        // Scripted faults are for tests: slow work is simply done here.
        while (reply.deferred) reply = reply.deferred->then(reply.deferred->work());
        // A cut answer needs its whole length: a streamed body is made whole.
        reply.body = reply.wholeBody(ctx_.db);
        reply.stream = {};
        break;
    case Mode::Status:
        reply = ApiReply::fail(fault.status, QStringLiteral("Erreur simulée du serveur"));
        break;
    case Mode::Html:
        reply.status = fault.status;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = "<!DOCTYPE html><html><head><title>Erreur</title></head><body><h1>Erreur du serveur</h1>"
                     "<p>Le service est momentanément indisponible.</p></body></html>";
        break;
    case Mode::Empty: reply.status = fault.status; break;
    case Mode::Reset: break;
    }
    qInfo().noquote() << req.method << "/api/" + req.file + ".php" << "fault" << fault.toJson().value("mode").toString();

    QPointer<QTcpSocket> guard(socket);
    // The responder is made now, while the request is alive; it is used later.
    auto responder = std::make_shared<QHttpServerResponder>(HttpFrontend::responderFor(request, socket));
    const auto finish = [this, guard, responder, reply, mode = fault.mode] {
        if (!guard) return;
        if (mode == Mode::Reset) {
            guard->abort();
            return;
        }
        if (mode == Mode::Truncated) {
            // Headers promise the whole body; half of it comes, then the connection closes.
            QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) +
                              (reply.status < 400 ? " OK" : " Error") + "\r\nContent-Type: " +
                              reply.contentType + "\r\n";
            for (const auto& h : reply.headers) head += h.first + ": " + h.second + "\r\n";
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
            guard->write(head + reply.body.left(reply.body.size() / 2));
            guard->flush();
            guard->disconnectFromHost();
            return;
        }
        responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        responder->writeHeader("Content-Type", reply.contentType);
        for (const auto& h : reply.headers) responder->writeHeader(h.first, h.second);
        responder->writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        responder->writeBody(reply.body);
    };
    if (fault.delayMs > 0) QTimer::singleShot(fault.delayMs, this, finish);
    else finish();
}

// A full disk for the store: {"full": true} makes every write from now on
// fail as SQLite's do when the disk is full ("writes_left": that many succeed
// first), {"full": false} frees it.
ApiReply BackendServer::storageAdmin(const ApiRequest& req) {
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const bool full = req.json().value("full").toBool();
    const int writesLeft = qBound(0, req.json().value("writes_left").toInt(0), 1000000);
    ctx_.db.simulateFullDisk(full ? writesLeft : -1);
    return ApiReply::okWith({{"full", full}});
}

ApiReply BackendServer::faultAdmin(const ApiRequest& req) {
    if (req.method == "GET") {
        QJsonArray list;
        for (const FaultRule& r : faults_.all()) list.append(r.toJson());
        return ApiReply::ok({{"faults", list}});
    }
    if (req.method == "DELETE") {
        faults_.clear(req.queryValue(QStringLiteral("file")));
        return ApiReply::okWith({{"message", QStringLiteral("faults cleared")}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    QString error;
    const auto rule = FaultRule::fromJson(req.json(), &error);
    if (!rule) return replies::invalid(error);
    faults_.add(*rule);
    return ApiReply::okWith({{"fault", rule->toJson()}});
}

ApiReply BackendServer::dispatch(const ApiRequest& request) {
    const auto it = ctx_.routes.constFind(request.file);
    if (it == ctx_.routes.cend()) return replies::notFound(QStringLiteral("Point d'accès inconnu"));
    if ((request.method == "POST" || request.method == "PUT" || request.method == "DELETE") &&
        !request.bodyIsValidJson())
        return replies::badJson();
    try {
        return (*it)(ctx_, request);
    } catch (const std::exception& e) {
        qWarning() << "route" << request.file << "failed:" << e.what();
    } catch (...) {
        qWarning() << "route" << request.file << "failed";
    }
    return ApiReply::fail(500, QStringLiteral("Erreur interne du serveur"));
}
