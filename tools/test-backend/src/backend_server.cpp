#include "backend_server.h"

#include <QAbstractHttpServer>
#include <QDebug>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <exception>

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
} // namespace

BackendServer::BackendServer(BackendContext& ctx, bool faultsEnabled, QObject* parent)
    : QObject(parent), ctx_(ctx), faultsEnabled_(faultsEnabled), server_(std::make_unique<HttpFrontend>()) {
    server_->onRequest = [this](const QHttpServerRequest& request, QTcpSocket* socket) { handle(request, socket); };
}

BackendServer::~BackendServer() = default;

quint16 BackendServer::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

void BackendServer::answer(const QHttpServerRequest& request, QTcpSocket* socket, const ApiReply& reply) {
    QHttpServerResponder responder = HttpFrontend::responderFor(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Cache-Control", "no-store");
    for (const auto& h : reply.headers) responder.writeHeader(h.first, h.second);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

void BackendServer::handle(const QHttpServerRequest& request, QTcpSocket* socket) {
    ApiRequest req;
    req.method = methodName(request.method());
    req.query = request.query();
    for (const auto& h : request.headers()) req.headers.insert(h.first.toLower(), h.second);
    req.body = request.body();
    const QString path = request.url().path();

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
    case Mode::Truncated: reply = dispatch(req); break;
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
