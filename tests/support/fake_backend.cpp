/*
 * Answers HTTP requests on the loopback address from a script and records each one. No route is
 * registered with the server itself: its missing handler passes requests to handle(), which
 * records them, announces them by signal and then looks up the script. The answer is written at
 * once, held back by timers, or replaced by an aborted connection. All of this is driven by the
 * event loop, so a test must let events run.
 */
#include "support/fake_backend.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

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
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// Gives keys such as "GET /api/login.php". Case counts, so scripts must name methods in capitals,
// and paths must leave out the query.
QString routeKey(const QByteArray& method, const QString& path) { return QString::fromLatin1(method) + u' ' + path; }

// The parts go out in the order HTTP needs: status line, headers, body. The length tells the
// client where the body ends on a connection that stays open.
void send(QHttpServerResponder& responder, const FakeResponse& r) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(r.status));
    if (!r.contentType.isEmpty()) responder.writeHeader("Content-Type", r.contentType);
    for (const auto& h : r.headers) responder.writeHeader(h.first, h.second);
    responder.writeHeader("Content-Length", QByteArray::number(r.body.size()));
    responder.writeBody(r.body);
}
} // namespace

FakeResponse FakeResponse::json(const QJsonObject& object, int status) { return json(QJsonDocument(object), status); }

FakeResponse FakeResponse::json(const QJsonDocument& document, int status) {
    FakeResponse r;
    r.status = status;
    r.body = document.toJson(QJsonDocument::Compact);
    return r;
}

FakeResponse FakeResponse::raw(const QByteArray& body, const QByteArray& contentType, int status) {
    FakeResponse r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

FakeResponse FakeResponse::connectionReset() {
    FakeResponse r;
    r.reset = true;
    return r;
}

FakeBackend::FakeBackend(QObject* parent) : QObject(parent), server_(std::make_unique<QHttpServer>()) {
    server_->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        handle(request, std::move(responder));
    });
}

FakeBackend::~FakeBackend() = default;

bool FakeBackend::start() {
    // Port 0 lets the system choose a free one; a result of 0 means that listening failed.
    port_ = server_->listen(QHostAddress::LocalHost, 0);
    return port_ != 0;
}

QUrl FakeBackend::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_)); }

void FakeBackend::on(const QByteArray& method, const QString& path, FakeResponse response) {
    on(method, path, Handler([response](const RecordedRequest&) { return response; }));
}

void FakeBackend::on(const QByteArray& method, const QString& path, Handler handler) {
    routes_.insert(routeKey(method, path), std::move(handler));
}

void FakeBackend::onSequence(const QByteArray& method, const QString& path, QList<FakeResponse> responses) {
    // Shared because a std::function can be copied, and all copies must advance the same queue.
    auto queue = std::make_shared<QList<FakeResponse>>(std::move(responses));
    on(method, path, Handler([queue](const RecordedRequest&) {
        if (queue->isEmpty()) return FakeResponse::json(QJsonObject{}, 500);
        // The last answer is never taken out: a script of A and B gives A, B, B and so on. An
        // empty script gives 500.
        return queue->size() > 1 ? queue->takeFirst() : queue->first();
    }));
}

QList<RecordedRequest> FakeBackend::requestsTo(const QString& path) const {
    QList<RecordedRequest> out;
    for (const auto& r : requests_)
        if (r.path == path) out << r;
    return out;
}

void FakeBackend::handle(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    RecordedRequest rec;
    rec.method = methodName(request.method());
    rec.path = request.url().path();
    rec.query = request.query();
    // header() lower-cases its argument to match. A header sent twice keeps only its last value
    // here.
    for (const auto& h : request.headers()) rec.headers.insert(h.first.toLower(), h.second);
    rec.body = request.body();
    // Stored before the signal and the handler run, so both already find this request in
    // requests().
    requests_ << rec;
    emit requestReceived(rec);

    auto it = routes_.constFind(routeKey(rec.method, rec.path));
    // A route for the exact method wins over "*", in whatever order they were added.
    if (it == routes_.cend()) it = routes_.constFind(routeKey("*", rec.path));
    FakeResponse response = it != routes_.cend() ? (*it)(rec)
                            : unmatched_        ? unmatched_(rec)
                                                : FakeResponse::json(QJsonObject{{"success", false}, {"error", "not scripted"}}, 404);
    if (response.reset) {
        if (QTcpSocket* socket = responder.socket()) socket->abort();
        return;
    }
    if (response.delayMs <= 0 && !response.ready) {
        send(responder, response);
        return;
    }
    // The responder is move-only and the caller's object ends with this call; shared ownership
    // keeps it alive for the timer callbacks.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    if (!response.ready) {
        // With this object as context, an answer still pending is dropped when the fake backend is
        // destroyed.
        QTimer::singleShot(response.delayMs, this, [held, response] { send(*held, response); });
        return;
    }
    auto* poll = new QTimer(this);
    poll->setInterval(5);
    connect(poll, &QTimer::timeout, this, [this, poll, held, response] {
        if (!response.ready()) return;
        poll->deleteLater();
        // deleteLater() acts only back in the event loop, so the timer is stopped too; another
        // tick would send a second answer.
        poll->stop();
        // The delay counts from the check that found the condition true: with after(20), the
        // answer leaves about 20 ms after that check.
        QTimer::singleShot(std::max(response.delayMs, 0), this, [held, response] { send(*held, response); });
    });
    poll->start();
}
