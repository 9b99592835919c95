#pragma once

#include "backend_context.h"

#include <QHttpServer>
#include <QObject>
#include <memory>

class QHttpServerRequest;
class QHttpServerResponder;

// The HTTP side: answers "/api/<file>.php" from the route table, everything
// else with a JSON failure. Listens on the loopback interface only.
class BackendServer : public QObject {
public:
    explicit BackendServer(BackendContext& ctx, QObject* parent = nullptr);
    ~BackendServer() override;

    // The port listened on (the configured one, or a free one when it is 0), or 0 on failure.
    quint16 listen(quint16 port);

private:
    void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    ApiReply dispatch(const ApiRequest& request);

    BackendContext& ctx_;
    std::unique_ptr<QHttpServer> server_;
};
