#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>

// One request as it reached the fake backend.
struct RecordedRequest {
    QByteArray method;                 // "GET", "POST", ...
    QString path;                      // "/api/login.php"
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers; // names lower-cased
    QByteArray body;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    QString queryValue(const QString& key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// A scripted answer.
struct FakeResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers; // repeated names allowed (Set-Cookie)
    int delayMs = 0;                              // answer later, to test ordering
    std::function<bool()> ready;                  // answer once this holds (checked as events run), then after delayMs
    bool reset = false;                           // no answer: the connection is reset once the request is in

    static FakeResponse json(const QJsonObject& object, int status = 200);
    static FakeResponse json(const QJsonDocument& document, int status = 200);
    static FakeResponse raw(const QByteArray& body, const QByteArray& contentType, int status = 200);
    // The request arrives (and is recorded), its answer never does: the
    // connection is reset, as when the backend dies mid-request.
    static FakeResponse connectionReset();
    FakeResponse& withHeader(const QByteArray& name, const QByteArray& value) {
        headers.append({name, value});
        return *this;
    }
    FakeResponse& after(int ms) {
        delayMs = ms;
        return *this;
    }
    // Holds the answer until `condition` holds, e.g. until a newer request
    // has arrived, so that an older answer reaches the client while the newer
    // one is in flight whatever the machine's speed.
    FakeResponse& until(std::function<bool()> condition) {
        ready = std::move(condition);
        return *this;
    }
};

// A QHttpServer on 127.0.0.1 with a random port that answers scripted routes
// and records every request. Unscripted paths answer 404 with a JSON error.
class FakeBackend : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<FakeResponse(const RecordedRequest&)>;

    explicit FakeBackend(QObject* parent = nullptr);
    ~FakeBackend() override;

    bool start();
    quint16 port() const { return port_; }
    QUrl baseUrl() const; // http://127.0.0.1:<port>

    // method "*" matches any method. A later route for the same key replaces the earlier one.
    void on(const QByteArray& method, const QString& path, FakeResponse response);
    void on(const QByteArray& method, const QString& path, Handler handler);
    // Answers every request no route matches (instead of the 404), for suites
    // that run over screens whose endpoints they do not name.
    void onUnmatched(Handler handler) { unmatched_ = std::move(handler); }
    // Answers in turn; the last one repeats.
    void onSequence(const QByteArray& method, const QString& path, QList<FakeResponse> responses);

    const QList<RecordedRequest>& requests() const { return requests_; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    int countOf(const QString& path) const { return static_cast<int>(requestsTo(path).size()); }
    RecordedRequest last() const { return requests_.isEmpty() ? RecordedRequest{} : requests_.last(); }
    void clearRequests() { requests_.clear(); }

signals:
    void requestReceived(const RecordedRequest& request);

private:
    void handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);

    std::unique_ptr<QHttpServer> server_;
    quint16 port_ = 0;
    QMap<QString, Handler> routes_;
    Handler unmatched_;
    QList<RecordedRequest> requests_;
};
