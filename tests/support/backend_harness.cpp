/*
 * Runs the built test backend as a child process and talks to it over plain HTTP. The process
 * wrapper's constructor blocks until it has read the port from the child's output, and that port
 * is what the HTTP client and connectClientTo() take. Each request method of the client ends in
 * send(), which spins a local event loop, so tests can be written as straight-line code. The
 * child's output gathers in one buffer, read both by the start-up wait and by the later search for
 * sign-in codes.
 */
#include "support/backend_harness.h"
#include "support/child_process.h"

#include "services/api/api_service.h"
#include "services/secure_session_storage.h"
#include "support/test_environment.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace {
// Stores nothing, so only the hand-set "Cookie" header goes out.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
};
} // namespace

// Returns when the port is known, the child has exited or the patience has run out. A failed start
// throws nothing: port_ stays 0, so the caller must check started().
BackendProcess::BackendProcess(QStringList extraArgs, QProcessEnvironment env) {
    // Port 0: the backend picks a free one and says which.
    process_ = std::make_unique<QProcess>();
    child_process::endsWithTheTest(*process_);
    process_->setProcessEnvironment(env);
    // Standard error joins standard output, so a failed start shows its error text in output()
    // too.
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Hashing the seeded passwords at full strength costs about a second per
    // start; the tests need the stored format, not the strength.
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), dir_.path()};
    // The caller's own value wins. Only the option as a separate argument is recognised here, not
    // an "=value" spelling.
    if (!extraArgs.contains(QStringLiteral("--password-iterations")))
        args << QStringLiteral("--password-iterations") << QStringLiteral("1000");
    process_->start(QStringLiteral(CORVANTA_BIN_DIR "/corvanta-test-backend"), args + extraArgs);
    // The backend says "Listening on …" once it answers; each piece of its
    // output wakes this loop. A loaded two-core machine may take many seconds
    // to start it, so only a hung or dead backend reaches the ceiling.
    static const QRegularExpression ready(QStringLiteral("Listening on http://127\\.0\\.0\\.1:(\\d+)\\r?\\n"));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kBackendPatienceMs && process_->state() != QProcess::NotRunning) {
        process_->waitForReadyRead(1000);
        out_ += process_->readAll();
        // The pattern asks for the line end because a read may stop inside the number: with "54"
        // read now and "321" still to come, port 54 must not match.
        if (const auto m = ready.match(QString::fromUtf8(out_)); m.hasMatch()) {
            port_ = static_cast<quint16>(m.captured(1).toUInt());
            return;
        }
    }
    // Reached only without a port: collects the last output for the caller's failure message.
    out_ += process_->readAll();
}

// Asks the child to end, kills it after three seconds, then waits again so that it is gone before
// the members are. dir_ is declared first and so destroyed last, which keeps the data folder in
// place while the process lives.
BackendProcess::~BackendProcess() {
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(3000)) process_->kill();
        process_->waitForFinished(3000);
    }
}

// Waits up to 50 ms for text still on its way. New text is appended, so earlier lines stay
// searchable.
QString BackendProcess::output() {
    process_->waitForReadyRead(50);
    out_ += process_->readAll();
    return QString::fromUtf8(out_);
}

// The address is escaped because its dots are pattern characters. With 111111 and later 222222
// printed for one address, the loop ends on 222222.
QString BackendProcess::lastCodeFor(const QString& email) {
    const QRegularExpression re(QStringLiteral("Sign-in code for %1: (\\d{6})").arg(QRegularExpression::escape(email)));
    QString code;
    auto it = re.globalMatch(output());
    while (it.hasNext()) code = it.next().captured(1);
    return code;
}

// The value stops at a semicolon, comma or white space: "PHPSESSID=abc; path=/" gives
// "PHPSESSID=abc". The first match counts when there are several.
QString HttpReply::sessionCookie() const {
    static const QRegularExpression re(QStringLiteral("PHPSESSID=([^;\\s,]+)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromLatin1(setCookie));
    return m.hasMatch() ? QStringLiteral("PHPSESSID=") + m.captured(1) : QString();
}

// The manager owns the jar. Its default jar would keep cookies from answers and could mix sessions
// that a test holds apart.
BackendClient::BackendClient(quint16 port) : port_(port) { nam_.setCookieJar(new NoCookieJar(&nam_)); }

HttpReply BackendClient::get(const QString& file, const QUrlQuery& query, const QString& cookie, Headers headers) {
    return send("GET", file, query, {}, cookie, headers);
}

HttpReply BackendClient::post(const QString& file, const QJsonObject& body, const QString& cookie, Headers headers) {
    return postRaw(file, QJsonDocument(body).toJson(QJsonDocument::Compact), cookie, headers);
}

HttpReply BackendClient::postRaw(const QString& file, const QByteArray& body, const QString& cookie, Headers headers) {
    // Put first so that a Content-Type from the caller comes later and replaces it in send().
    headers.prepend({"Content-Type", "application/json; charset=utf-8"});
    return send("POST", file, {}, body, cookie, headers);
}

HttpReply BackendClient::login(const QString& email, const QString& password, const QString& deviceId,
                               const QString& code, const QString& cookie) {
    QJsonObject body{{"email", email},      {"password", password},   {"locale", "fr_FR"},
                     {"device_id", deviceId}, {"platform", "desktop"}, {"device_type", "Corvanta Desktop"},
                     {"client", "mobile"}};
    // Without a code the key is absent from the body, not sent as empty text.
    if (!code.isEmpty()) body.insert("code", code);
    return post(QStringLiteral("login"), body, cookie);
}

HttpReply BackendClient::sendTo(const QByteArray& verb, const QString& path, const QByteArray& body) {
    // The "!" makes send() take the path as it stands; a plain "login" would become
    // "/api/login.php".
    return send(verb, u'!' + path, {}, body, {}, {{"Content-Type", "application/json"}});
}

HttpReply BackendClient::moveClock(qint64 seconds, bool run) {
    return sendTo("POST", QStringLiteral("/__test/clock"),
                  QJsonDocument(QJsonObject{{"advance_seconds", seconds}, {"run", run}}).toJson());
}

HttpReply BackendClient::send(const QByteArray& verb, const QString& file, const QUrlQuery& query,
                              const QByteArray& body, const QString& cookie, const Headers& headers) {
    // A file starting with "!" is a raw path.
    QUrl url(file.startsWith(u'!') ? QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(file.mid(1))
                                   : QStringLiteral("http://127.0.0.1:%1/api/%2.php").arg(port_).arg(file));
    // This replaces the whole query, so a "?" part written into a raw path is dropped.
    url.setQuery(query);
    QNetworkRequest request(url);
    // Redirects are returned, not followed, so a test sees the 3xx status itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!cookie.isEmpty()) request.setRawHeader("Cookie", cookie.toLatin1());
    request.setRawHeader("Accept", "application/json");
    for (const auto& h : headers) request.setRawHeader(h.first, h.second);
    QNetworkReply* reply = nam_.sendCustomRequest(request, verb, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The answer ends the wait; the ceiling only stops a backend that hangs.
    QTimer::singleShot(kBackendPatienceMs, &loop, &QEventLoop::quit);
    loop.exec();
    HttpReply out;
    // Stays 0 when no HTTP status arrived, as the missing attribute converts to 0.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply still unfinished here means the ceiling ended the loop; its own error() would not
    // yet report that.
    out.networkError = reply->isFinished() ? reply->error() : QNetworkReply::TimeoutError;
    out.body = reply->readAll();
    out.setCookie = reply->rawHeader("Set-Cookie");
    out.contentType = QString::fromLatin1(reply->rawHeader("Content-Type"));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(out.body, &error);
    // For an array or broken JSON this is false and json is empty, so success() is false and
    // error() returns an empty text.
    out.isJsonObject = error.error == QJsonParseError::NoError && doc.isObject();
    out.json = doc.object();
    reply->deleteLater();
    return out;
}

void connectClientTo(quint16 port) {
    // The variable is process-wide and stays set until releaseClient(), so the two calls belong
    // together.
    qputenv("CORVANTA_API_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
    resetTestEnvironment();
    SecureSessionStorage::instance().useInMemoryStoreForTesting();
    SecureSessionStorage::instance().resetForTesting();
    ApiService::resetForTesting();
}

void releaseClient() {
    ApiService::resetForTesting();
    qunsetenv("CORVANTA_API_BASE_URL");
}
