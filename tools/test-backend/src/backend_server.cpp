#include "backend_server.h"

#include <QDebug>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <exception>

namespace {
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

void send(QHttpServerResponder& responder, const ApiReply& reply) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Cache-Control", "no-store");
    for (const auto& h : reply.headers) responder.writeHeader(h.first, h.second);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}
} // namespace

BackendServer::BackendServer(BackendContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), server_(std::make_unique<QHttpServer>()) {
    server_->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, std::move(responder));
    });
}

BackendServer::~BackendServer() = default;

quint16 BackendServer::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

void BackendServer::handle(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    ApiRequest req;
    req.method = methodName(request.method());
    req.query = request.query();
    for (const auto& h : request.headers()) req.headers.insert(h.first.toLower(), h.second);
    req.body = request.body();

    static const QRegularExpression apiPath(QStringLiteral("^/api/([A-Za-z0-9_-]+)\\.php$"));
    const QString path = request.url().path();
    const auto match = apiPath.match(path);
    ApiReply reply;
    if (!match.hasMatch()) {
        reply = replies::notFound();
    } else {
        req.file = match.captured(1);
        reply = dispatch(req);
    }
    // One line per request; cookies, tokens and bodies are never logged.
    qInfo().noquote() << req.method << path << reply.status;
    send(responder, reply);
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
