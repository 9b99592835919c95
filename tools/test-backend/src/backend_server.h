#pragma once

#include "backend_context.h"
#include "fault_rules.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

class QHttpServerRequest;
class QHttpServerResponder;
class QTcpSocket;
class QThreadPool;
class HttpFrontend;

// The HTTP side: answers "/api/<file>.php" from the route table, everything
// else with a JSON failure. Listens on the loopback interface only. When the
// fault switch is on, "/__test/faults" scripts failures per endpoint.
class BackendScheduler;

class BackendServer : public QObject {
public:
    explicit BackendServer(BackendContext& ctx, bool faultsEnabled, QObject* parent = nullptr);
    ~BackendServer() override;

    // The port listened on (the configured one, or a free one when it is 0), or 0 on failure.
    quint16 listen(quint16 port);
    // The scheduler whose clock /__test/clock moves (with scripted failures on).
    void setScheduler(BackendScheduler* scheduler) { scheduler_ = scheduler; }

private:
    void handle(const QHttpServerRequest& request, QTcpSocket* socket);
    ApiReply dispatch(const ApiRequest& request);
    ApiReply faultAdmin(const ApiRequest& request);
    ApiReply storageAdmin(const ApiRequest& request);
    void answer(const QHttpServerRequest& request, QTcpSocket* socket, const ApiReply& reply);
    void answerWithFault(const QHttpServerRequest& request, QTcpSocket* socket, const ApiRequest& req,
                         const FaultRule& fault);
    // Runs a deferred answer's work on a worker thread, then its continuation
    // here, until an answer comes out; then writes it if the client is still there.
    void answerLater(std::shared_ptr<QHttpServerResponder> responder, QPointer<QTcpSocket> socket, ApiReply reply,
                     const QString& logLine);
    // Sends the answer; `gzip`: the client accepts a compressed one (a streamed body is then sent compressed).
    void send(std::shared_ptr<QHttpServerResponder> responder, QPointer<QTcpSocket> socket, const ApiReply& reply,
              bool gzip);
    static void writeWhole(QHttpServerResponder& responder, const ApiReply& reply);
    // A streamed body is made on a thread of its own from a connection of its
    // own (a large catalogue takes a second), its pieces written here as they
    // come: the requests that come meanwhile (the sale rung up as the till
    // opens) are answered at once, not after it.
    void startStream(std::shared_ptr<QHttpServerResponder> responder, QPointer<QTcpSocket> socket,
                     const ApiReply& reply, bool gzip);
    void streamPiece(quint64 id, const QByteArray& bytes);
    // `whole`: every piece was made; otherwise the connection is cut, so that
    // the client sees a broken answer rather than a short one.
    void endStream(quint64 id, bool whole);

    BackendContext& ctx_;
    BackendScheduler* scheduler_ = nullptr;
    bool faultsEnabled_;
    FaultRules faults_;
    std::unique_ptr<HttpFrontend> server_;
    QThreadPool* workers_ = nullptr; // password hashing and other slow pure work
    QThreadPool* streamers_ = nullptr; // streamed answers, each reading on a connection of its own
    struct Streaming {
        std::shared_ptr<QHttpServerResponder> responder; // held until the answer ends, as a deferred one is
        QPointer<QTcpSocket> socket;
        std::shared_ptr<std::atomic_bool> stop; // the client went away: no more pieces are made
        QMetaObject::Connection gone;
    };
    QHash<quint64, Streaming> streams_;
    quint64 lastStream_ = 0;
};
