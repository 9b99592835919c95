#pragma once

#include "backend_context.h"
#include "fault_rules.h"

#include <QObject>
#include <QPointer>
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
    // `gzip`: the client accepts a compressed answer (a streamed body is then sent compressed).
    static void write(QHttpServerResponder& responder, const ApiReply& reply, bool gzip = false);

    BackendContext& ctx_;
    BackendScheduler* scheduler_ = nullptr;
    bool faultsEnabled_;
    FaultRules faults_;
    std::unique_ptr<HttpFrontend> server_;
    QThreadPool* workers_ = nullptr; // password hashing and other slow pure work
};
