/*
 * Sends HTTP requests to the backend and turns the answers into results for callers on Qt's event
 * loop. The run* patterns wrap the caller's callback so that it is dropped once its receiver is
 * destroyed, wait for loadCookie(), test for a session where asked, call send() and map the
 * ApiResponse to success or failure. Cookie, remember token and user type are shared members
 * filled from the secure store and then used from memory, so a send() made before loadCookie() has
 * finished goes out without the stored session. send() reports Set-Cookie lines but does not keep
 * them; captureCookie() does.
 */
#include "services/api/api_service.h"
#include "services/api/api_stream.h"

#include "services/api/api_cookies_media.h"
#include "core/config/env_config.h"
#include "core/prefs/preferences.h"
#include "services/secure_session_storage.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDateTime>
#include <QJsonDocument>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThreadPool>
#include <QTimer>

namespace {
// The client keeps no cookies: the session cookie is set by hand, and Qt's
// jar would add its own to that header.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    // False tells Qt that nothing was stored. The raw Set-Cookie lines still reach callers through
    // ApiResponse::setCookie.
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// The client is a child of the application object, so it goes (with its
// pending replies) before Qt's network stack does at exit.
QPointer<ApiService>& instanceSlot() {
    // A QPointer turns null when the client is deleted, by its parent or by resetForTesting(),
    // which is how instance() knows to build a new one instead of returning a dead object.
    static QPointer<ApiService> slot;
    return slot;
}

// Ids start at 1 and only grow, so an old id can never remove a later registration. QMap iterates
// by key, so the clears run in the order they were registered.
struct CacheRegistry {
    int nextId = 1;
    QMap<int, std::function<void()>> clears;
};
// Built on first use, so a cache may register from a static initialiser without depending on the
// order in which source files are initialised.
CacheRegistry& cacheRegistry() {
    static CacheRegistry r;
    return r;
}

// Under another key ensureDeviceId() would find nothing stored and issue a new id to an existing
// installation.
const QString kDeviceIdKey = QStringLiteral("corvanta_device_id");
} // namespace

// ---------------------------------------------------------------- ApiLoginResult

ApiLoginResult ApiLoginResult::fromJson(const QJsonObject& a) {
    // QJsonObject::value gives an undefined value for an absent key, so the ApiRead converters
    // decide what a missing field becomes.
    ApiLoginResult r;
    r.success = ApiRead::isTrue(a.value(u"success"));
    r.message = ApiRead::text(a.value(u"message"));
    r.error = ApiRead::text(a.value(u"error"));
    r.redirect = ApiRead::text(a.value(u"redirect"));
    r.requiresOtp = ApiRead::isTrue(a.value(u"requires_otp"));
    r.requiresTotp = ApiRead::isTrue(a.value(u"requires_totp"));
    r.email = ApiRead::text(a.value(u"email"));
    r.userType = ApiRead::text(a.value(u"user_type"));
    r.roleSlug = ApiRead::text(a.value(u"role_slug"));
    r.shopAssignmentWarning = ApiRead::isTrue(a.value(u"shop_assignment_warning"));
    r.shopAssignmentMessage = ApiRead::text(a.value(u"shop_assignment_message"));
    return r;
}

ApiLoginResult ApiLoginResult::failure() {
    // Only the error text is set; the other fields keep their defaults.
    ApiLoginResult r;
    r.error = ApiTexts::networkErrorRetry();
    return r;
}

// ---------------------------------------------------------------- instance

ApiService& ApiService::instance() {
    auto& slot = instanceSlot();
    if (!slot) slot = new ApiService();
    return *slot;
}

// Deleting null does nothing, so this may run before the first instance(). The next instance()
// starts with fresh session state, but the tenant cache registry lives outside the object and
// keeps its entries.
void ApiService::resetForTesting() { delete instanceSlot().data(); }

// The application object must exist before the first instance() call, or the client gets no parent
// and is not deleted at exit.
ApiService::ApiService() : QObject(QCoreApplication::instance()), client_(new QNetworkAccessManager(this)) {
    client_->setCookieJar(new NoCookieJar(client_));
    // A redirect is followed only to the same scheme, host and port, so the cookie and token
    // headers set by hand are not carried on to another origin.
    client_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

ApiService::~ApiService() = default;

// Runs f on a later pass of the event loop, so the caller's own function returns first. With this
// as the context object, f is dropped if the client is destroyed before then.
void ApiService::later(std::function<void()> f) { QTimer::singleShot(0, this, std::move(f)); }

// ---------------------------------------------------------------- base URL, cookie, device

QString ApiService::normalizeBaseUrl(const QString& base) {
    QString t = base.trimmed();
    // Only one slash is removed: "host/app/ " becomes "host/app", while "host/app//" keeps one.
    // endpointUrl() relies on this because it adds its own "/api/".
    if (t.endsWith(u'/')) t.chop(1);
    return t;
}

QString ApiService::baseUrl() { return normalizeBaseUrl(EnvConfig::apiBaseUrl()); }

// Accepts several spellings of one endpoint: "/api/brands" loses the slash, then "api/", then
// gains ".php", and ends as <base>/api/brands.php. Parameters must go in an ApiQuery, since
// "brands.php?id=1" does not end in ".php" and would get a second suffix.
QString ApiService::endpointUrl(const QString& endpoint) {
    QString file = endpoint;
    if (file.startsWith(u'/')) file.remove(0, 1);
    if (file.startsWith(u"api/")) file.remove(0, 4);
    if (!file.endsWith(u".php")) file += QStringLiteral(".php");
    return baseUrl() + QStringLiteral("/api/") + file;
}

// Has three outcomes, and the third matters: a default result means the answer did not mention the
// session cookie, so captureCookie() keeps the current one, whereas cleared makes it forget it.
ApiService::SessionCookieUpdate ApiService::readSessionCookie(const QByteArray& setCookie, const QUrl& from) {
    using namespace ApiCookiesMedia;
    const NamedCookie c = lastCookieNamed(setCookieEntries(setCookie, from.host().toLower(), QDateTime::currentDateTimeUtc()),
                                          u"PHPSESSID");
    if (c.kind == NamedCookie::Kind::cleared) return {SessionCookieUpdate::Kind::cleared, {}};
    if (c.kind == NamedCookie::Kind::set) return {SessionCookieUpdate::Kind::set, QStringLiteral("PHPSESSID=") + c.value};
    return {};
}

std::optional<QString> ApiService::extractCookie(const std::optional<QString>& setCookie) {
    using namespace ApiCookiesMedia;
    if (!setCookie) return std::nullopt;
    const QList<SetCookieEntry> entries =
        setCookieEntries(setCookie->toLatin1(), QUrl(baseUrl()).host().toLower(), QDateTime::currentDateTimeUtc());
    const NamedCookie session = lastCookieNamed(entries, u"PHPSESSID");
    if (session.kind == NamedCookie::Kind::set) return QStringLiteral("PHPSESSID=") + session.value;
    // A cleared PHPSESSID ends the search. CORVPORTAL is consulted only when PHPSESSID is neither
    // set nor cleared in these lines.
    if (session.kind == NamedCookie::Kind::cleared) return std::nullopt;
    const NamedCookie portal = lastCookieNamed(entries, u"CORVPORTAL");
    if (portal.kind == NamedCookie::Kind::set) return QStringLiteral("CORVPORTAL=") + portal.value;
    return std::nullopt;
}

bool ApiService::isBackendUrl(const QUrl& url) { return ApiCookiesMedia::isBackendUrl(url, QUrl(baseUrl())); }

QString ApiService::ensureDeviceId() {
    Preferences& prefs = Preferences::instance();
    const auto stored = prefs.getString(kDeviceIdKey);
    // An empty stored value counts as missing and is replaced. Otherwise the id never changes once
    // written, so later calls return the same text.
    if (stored && !stored->isEmpty()) return *stored;
    // The id joins the clock in milliseconds to a random number from 0 to 999998, so two devices
    // that start in the same millisecond are still unlikely to share one.
    QRandomGenerator rng = QRandomGenerator::securelySeeded();
    const QString id = QStringLiteral("cv-%1-%2")
                           .arg(QDateTime::currentMSecsSinceEpoch())
                           .arg(rng.bounded(999999));
    prefs.setString(kDeviceIdKey, id);
    return id;
}

// ---------------------------------------------------------------- stored session

void ApiService::loadCookie(QObject* receiver, std::function<void()> done) {
    // A QPointer is null both when no receiver was given and when it has been destroyed; had tells
    // the two apart. Without it, a call with no receiver would never get its callback.
    auto cb = [guard = QPointer<QObject>(receiver), had = receiver != nullptr, done = std::move(done)] {
        if (had && !guard) return;
        if (done) done();
    };
    // Even when the session is already in memory the callback is deferred, so done never runs
    // inside the loadCookie() call itself.
    if (cookieLoaded_) {
        later(cb);
        return;
    }
    // Calls that arrive during a load join the queue and share one read of the store; finishLoad()
    // answers them together.
    loadWaiters_ << cb;
    if (loading_) return;
    loading_ = true;
    auto& store = SecureSessionStorage::instance();
    store.apiCookie(this, [this, &store](std::optional<QString> c) {
        // The reads are asynchronous, so the flag is tested again when each value arrives. If it
        // has turned true meanwhile, the stored value does not replace the one in memory.
        if (!cookieLoaded_) cookie_ = c;
        store.apiUserType(this, [this, &store](std::optional<QString> t) {
            if (!cookieLoaded_ && t && !t->isEmpty()) userType = t;
            // saveRememberToken() sets this flag, so a token saved in the meantime makes the third
            // read needless.
            if (rememberTokenLoaded_) {
                finishLoad();
                return;
            }
            store.apiRememberToken(this, [this](std::optional<QString> token) {
                // Tested once more because saveRememberToken() may have run while this read was
                // under way; its newer token must not be overwritten by the stored one.
                if (!rememberTokenLoaded_) {
                    rememberToken_ = token;
                    rememberTokenLoaded_ = true;
                }
                finishLoad();
            });
        });
    });
}

void ApiService::finishLoad() {
    cookieLoaded_ = true;
    loading_ = false;
    // The flags are set and the list is emptied before any waiter runs. A waiter that calls
    // loadCookie() again then takes the already loaded path instead of changing the list being
    // iterated.
    const auto waiters = std::exchange(loadWaiters_, {});
    for (const auto& w : waiters) w();
}

void ApiService::saveCookie(const std::optional<QString>& cookie, std::function<void()> done) {
    // Kept in memory even when the store fails.
    cookie_ = cookie;
    // The store's result is ignored: done is called whether it reports success or failure, so a
    // caller cannot learn from it that the cookie will be absent after a restart.
    SecureSessionStorage::instance().saveApiCookie(cookie, this, [done](bool) {
        if (done) done();
    });
}

void ApiService::saveRememberToken(const std::optional<QString>& token, std::function<void()> done) {
    // An empty token is stored as no token, so "" and nullopt have the same effect.
    const std::optional<QString> t = token && !token->isEmpty() ? token : std::nullopt;
    rememberToken_ = t;
    // Marks the memory value as current, so a loadCookie() still in progress does not replace it
    // with the older stored one.
    rememberTokenLoaded_ = true;
    SecureSessionStorage::instance().saveApiRememberToken(t, this, [done](bool) {
        if (done) done();
    });
}

void ApiService::captureCookie(const ApiResponse& response, std::function<void()> done) {
    // Only backend answers are captured: the domain test is against its host.
    const SessionCookieUpdate found = readSessionCookie(response.setCookie, QUrl(baseUrl()));
    if (found.kind == SessionCookieUpdate::Kind::set) return saveCookie(found.cookie, std::move(done));
    if (found.kind == SessionCookieUpdate::Kind::cleared) return saveCookie(std::nullopt, std::move(done));
    // No session cookie in the answer: the current one stays, and done runs at once, inside this
    // call, without touching the store.
    if (done) done();
}

// ---------------------------------------------------------------- sending

namespace {
// Set by apiSendStreamed for the one send() it makes: the reply's reader in
// place of the collected body.
std::function<void(QNetworkReply*)>& apiStreamedReader() {
    // Holds a reader only between the two statements of apiSendStreamed().
    static std::function<void(QNetworkReply*)> reader;
    return reader;
}
} // namespace

void apiSendStreamed(const ApiCall& call, QObject* receiver, std::function<void(QNetworkReply*)> read,
                     std::function<void(const ApiResponse&)> done) {
    // The reader travels through a static slot, not a parameter, so nothing else may call send()
    // between these two statements, and both must run on the thread that uses the client.
    apiStreamedReader() = std::move(read);
    ApiService::instance().send(call, receiver, std::move(done));
}

void ApiService::send(const ApiCall& call, QObject* receiver, std::function<void(const ApiResponse&)> done) {
    // Taken out before anything can return early. If a bad address left the reader in the slot,
    // the next ordinary request would hand its body to the wrong reader.
    std::function<void(QNetworkReply*)> streamedReader = std::exchange(apiStreamedReader(), {});
    QUrl url(call.absoluteUrl.isEmpty() ? endpointUrl(call.endpoint) : call.absoluteUrl);
    if (!call.query.isEmpty()) {
        // Keeps a query already present in an absolute URL: "x=1" plus an added a="b c" becomes
        // "x=1&a=b+c". Both parts are already encoded, so the text is set as it stands; encoding
        // it again would turn "%2B" into "%252B".
        QString q = url.query(QUrl::FullyEncoded);
        q += (q.isEmpty() ? QString() : QStringLiteral("&")) + call.query.encoded();
        url.setQuery(q, QUrl::StrictMode);
    }
    auto deliver = [guard = QPointer<QObject>(receiver), had = receiver != nullptr,
                    done = std::move(done)](const ApiResponse& r) {
        if (had && !guard) return;
        // Exceptions must not pass through Qt's event loop, which does not support it. They stop
        // here with a warning, and the handler is not called a second time.
        try {
            if (done) done(r);
        } catch (const std::exception& e) {
            qWarning("ApiService: a response handler threw: %s", e.what());
        } catch (...) {
            qWarning("ApiService: a response handler threw");
        }
    };
    // Catches an empty base URL too, since "/api/brands.php" has no scheme or host. The failure is
    // delivered later, like a network failure, with transportFailed at its default of true.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        ApiResponse failed;
        failed.sessionEpoch = sessionEpoch_;
        failed.transportError = QStringLiteral("Adresse invalide");
        later([deliver, failed] { deliver(failed); });
        return;
    }

    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (call.timeoutMs > 0) req.setTransferTimeout(call.timeoutMs);
    if (call.contentTypeJson) req.setRawHeader("Content-Type", "application/json; charset=utf-8");
    if (call.acceptJson) req.setRawHeader("Accept", "application/json");
    // Secrets go only to the backend's own origin.
    const bool trusted = isBackendUrl(url);
    // A request to another host still goes out, only without the cookie and the remember token.
    if (call.sendCookie && hasSessionCookie() && trusted) req.setRawHeader("Cookie", cookie_->toUtf8());
    if (call.sendRememberToken && rememberToken_ && !rememberToken_->isEmpty() && trusted)
        req.setRawHeader("X-Corvanta-Remember", rememberToken_->toUtf8());
    // setRawHeader replaces an earlier value, so an extra header overrides one set above. These
    // are sent to whatever address the call names, with no origin test, so callers must not put
    // backend secrets in them for other hosts.
    for (const auto& [name, value] : call.extraHeaders) req.setRawHeader(name, value);
    // Qt adds the system's languages unless a value is set; the interface
    // language travels in bodies and queries, so state no preference.
    if (!req.hasRawHeader("Accept-Language")) req.setRawHeader("Accept-Language", "*");

    // The caller's own bytes win over the JSON object; with neither, the body is empty. GET and a
    // DELETE without a body do not use it.
    const QByteArray body = call.encodedBody ? *call.encodedBody
                            : call.body      ? QJsonDocument(*call.body).toJson(QJsonDocument::Compact)
                                             : QByteArray();
    QNetworkReply* reply = nullptr;
    // A DELETE with a body goes through sendCustomRequest. The test looks at call.body alone, so a
    // DELETE that sets encodedBody must set body as well, or its bytes are not sent.
    if (call.verb == "GET") reply = client_->get(req);
    else if (call.verb == "POST") reply = client_->post(req, body);
    else if (call.verb == "PUT") reply = client_->put(req, body);
    else if (call.verb == "DELETE" && !call.body) reply = client_->deleteResource(req);
    else reply = client_->sendCustomRequest(req, call.verb, body);

    // The body is taken as it arrives, so a large answer is never copied in
    // one piece on the UI thread; the spare room after it lets a fast JSON
    // reader work in place.
    auto received = std::make_shared<QByteArray>();
    // The transport keeps at most this much unread: a large answer is not
    // held twice (in its buffers and here) while it arrives.
    reply->setReadBufferSize(qint64(4) << 20);
    if (streamedReader) {
        // The body goes to the reader as it arrives; the last of it before the answer.
        connect(reply, &QNetworkReply::readyRead, this, [reply, streamedReader] { streamedReader(reply); });
    } else {
        connect(reply, &QNetworkReply::readyRead, this, [reply, received] {
            if (received->isEmpty()) {
                const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
                // Reserves once from the announced length: 1000000 bytes reserve 1000064, so the
                // array need not grow while data arrives. A missing length reads as 0, and one of
                // 2 GiB or more is not reserved; append() then grows the array as needed.
                if (length > 0 && length < (qint64(1) << 31)) received->reserve(length + 64);
            }
            received->append(reply->readAll());
        });
    }
    // The epoch is captured when the request is sent, not when it finishes, so a handler can
    // recognise an answer from before a sign-out.
    connect(reply, &QNetworkReply::finished, this, [reply, deliver, received, streamedReader, epoch = sessionEpoch_] {
        reply->deleteLater();
        // Data may remain after the last readyRead, so the reader gets one more turn before the
        // answer is delivered.
        if (streamedReader) streamedReader(reply);
        ApiResponse r;
        r.sessionEpoch = epoch;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Any HTTP status counts as an answer: a 404 or 500 arrives with transportFailed false and
        // its body, and each pattern decides what the status means. Only a reply without a status,
        // such as a refused connection, is a transport failure.
        if (status.isValid()) {
            r.transportFailed = false;
            r.status = status.toInt();
            // Collects the tail not yet announced by readyRead. For a streamed call this is just
            // what the reader left unread.
            received->append(reply->readAll());
            // Ensures 64 spare bytes after the text: with size 1000 and capacity 1040, only 40 are
            // free, so 1064 are reserved. The move that follows keeps this capacity.
            if (received->capacity() - received->size() < 64) received->reserve(received->size() + 64);
            r.bytes = std::move(*received);
            r.contentType = reply->rawHeader("Content-Type");
            // Repeated Set-Cookie lines arrive joined by newlines.
            QByteArray sc = reply->rawHeader("Set-Cookie");
            sc.replace('\n', ',');
            r.setCookie = sc;
        } else {
            r.transportError = reply->errorString();
        }
        deliver(r);
    });
}

// ---------------------------------------------------------------- patterns

ApiService::ReadSink ApiService::guard(QObject* receiver, ReadSink sink) {
    QPointer<QObject> g(receiver);
    const bool had = receiver != nullptr;
    // Both closures share one sink, so copying the guarded sink through the nested lambdas does
    // not copy the caller's captured state.
    auto shared = std::make_shared<ReadSink>(std::move(sink));
    // A vanished receiver reports true, meaning handled. False would tell the pattern that the
    // answer could not be read and make it go on to report a failure.
    return {[g, had, shared](const QJsonObject& a) { return (had && !g) ? true : shared->success(a); },
            [g, had, shared](std::optional<QString> e) {
                if (had && !g) return;
                shared->failure(std::move(e));
            }};
}

void ApiService::runEnvelopeFetch(const ApiCall& call, EnvelopeVariant variant, QObject* receiver, ReadSink s) {
    ReadSink sink = guard(receiver, std::move(s));
    loadCookie(this, [this, call, variant, sink] {
        if (!hasSessionCookie()) {
            sink.failure(ApiTexts::sessionExpiredRelogin());
            return;
        }
        send(call, this, [variant, sink](const ApiResponse& r) {
            // One text serves three cases: no answer, a body that is not valid JSON, and an answer
            // the sink could not read.
            const QString failureText = hasFlag(variant, EnvelopeVariant::shortExceptionText)
                                            ? ApiTexts::connectionImpossible()
                                            : ApiTexts::connectionImpossibleCheckServer();
            if (r.transportFailed) return sink.failure(failureText);
            // A body that is not an object is sorted here before parsing. With status 500 it gives
            // "Erreur serveur (500)", or "Réponse invalide" under plainInvalidText; with status
            // 200 it gives "Réponse invalide" in both cases. signInPageText is tested first, so a
            // sign-in page is reported as an invalid session whatever its status.
            if (!hasFlag(variant, EnvelopeVariant::noObjectTest) && !r.beginsWithBrace()) {
                if (hasFlag(variant, EnvelopeVariant::signInPageText)) {
                    const QString lower = r.body().toLower();
                    if (lower.contains(u"connexion.php") || lower.contains(u"<html"))
                        return sink.failure(ApiTexts::sessionInvalidRelogin());
                }
                const bool plain = hasFlag(variant, EnvelopeVariant::plainInvalidText);
                return sink.failure(plain || r.status < 400 ? ApiTexts::invalidResponse()
                                                            : ApiTexts::serverErrorStatus(r.status));
            }
            const auto answer = r.jsonObject();
            if (!answer) return sink.failure(failureText);
            if (ApiRead::isTrue(answer->value(u"success"))) {
                // The sink returns false when the answer says success but its content cannot be
                // used, so the caller then gets a failure instead of silence.
                if (!sink.success(*answer)) sink.failure(failureText);
                return;
            }
            sink.failure(ApiRead::text(answer->value(u"error")).value_or(ApiTexts::serverError()));
        });
    });
}

void ApiService::runShortFetch(const ApiCall& call, std::optional<QString> fallbackError, QObject* receiver,
                               ReadSink s) {
    ReadSink sink = guard(receiver, std::move(s));
    loadCookie(this, [this, call, fallbackError, sink] {
        if (!hasSessionCookie()) {
            sink.failure(ApiTexts::sessionExpired());
            return;
        }
        send(call, this, [fallbackError, sink](const ApiResponse& r) {
            // The status is not examined: a 400 with a JSON body still passes on the server's own
            // error text.
            const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
            if (!answer) return sink.failure(ApiTexts::networkError());
            if (ApiRead::isTrue(answer->value(u"success"))) {
                if (!sink.success(*answer)) sink.failure(ApiTexts::networkError());
                return;
            }
            auto error = ApiRead::text(answer->value(u"error"));
            // The fallback may itself be empty, in which case the sink receives no text at all.
            sink.failure(error ? error : fallbackError);
        });
    });
}

// Failures all reach the sink as nullopt, so the caller cannot tell a missing session from a
// network or server error.
void ApiService::runNullableFetch(const ApiCall& call, NullableVariant variant, QObject* receiver, ReadSink s) {
    ReadSink sink = guard(receiver, std::move(s));
    loadCookie(this, [this, call, variant, sink] {
        if (!hasFlag(variant, NullableVariant::noSessionTest) && !hasSessionCookie()) {
            sink.failure(std::nullopt);
            return;
        }
        send(call, this, [variant, sink](const ApiResponse& r) {
            if (r.transportFailed) return sink.failure(std::nullopt);
            // Without statusTest, an error status is accepted as long as the body says success.
            if (hasFlag(variant, NullableVariant::statusTest) && r.status >= 400) return sink.failure(std::nullopt);
            const auto answer = r.jsonObject();
            if (!answer || !ApiRead::isTrue(answer->value(u"success"))) return sink.failure(std::nullopt);
            if (!sink.success(*answer)) sink.failure(std::nullopt);
        });
    });
}

void ApiService::runNullableBytes(const ApiCall& call, NullableVariant variant, QObject* receiver,
                                  std::function<void(std::optional<QByteArray>)> done) {
    QPointer<QObject> guard(receiver);
    const bool had = receiver != nullptr;
    auto deliver = [guard, had, done = std::move(done)](std::optional<QByteArray> bytes) {
        if (had && !guard) return;
        // done is called without a test for an empty function, so callers must pass one. The bytes
        // are not parsed here either: a body that says success false is delivered like any other.
        done(std::move(bytes));
    };
    loadCookie(this, [this, call, variant, deliver] {
        if (!hasFlag(variant, NullableVariant::noSessionTest) && !hasSessionCookie()) return deliver(std::nullopt);
        send(call, this, [variant, deliver](const ApiResponse& r) {
            if (r.transportFailed) return deliver(std::nullopt);
            if (hasFlag(variant, NullableVariant::statusTest) && r.status >= 400) return deliver(std::nullopt);
            // Only a UTF-8 body is handed over as it came; any other is re-encoded once.
            deliver(r.bodyIsUtf8() ? r.bytes : r.body().toUtf8());
        });
    });
}

// The work runs on a pool thread. The session members have no lock, so it must not touch them and
// should hand its result back through onUiThread().
void ApiService::onWorker(std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); }

// Queued even when called from the UI thread itself, so work never runs before this call returns.
void ApiService::onUiThread(std::function<void()> work) {
    // The application object lives as long as any receiver could.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void ApiService::runResourceCall(const ApiCall& call, bool sessionTest, QObject* receiver, ReadSink s) {
    ReadSink sink = guard(receiver, std::move(s));
    loadCookie(this, [this, call, sessionTest, sink] {
        if (sessionTest && !hasSessionCookie()) {
            sink.failure(ApiTexts::sessionExpiredDot());
            return;
        }
        send(call, this, [sink](const ApiResponse& r) {
            const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
            if (!answer) return sink.failure(ApiTexts::connectionImpossible());
            if (ApiRead::isTrue(answer->value(u"success"))) {
                if (!sink.success(*answer)) sink.failure(ApiTexts::connectionImpossible());
                return;
            }
            // Passes on the server's error with no fallback, so the sink must cope with a missing
            // text.
            sink.failure(ApiRead::text(answer->value(u"error")));
        });
    });
}

void ApiService::actionWrite(const ApiCall& call, QObject* receiver, std::function<void(ApiActionResult)> done,
                             WriteOptions options) {
    runWrite(call, false, receiver, std::move(done), std::move(options));
}

void ApiService::envelopeWrite(const ApiCall& call, QObject* receiver, std::function<void(ApiActionResult)> done,
                               WriteOptions options) {
    runWrite(call, true, receiver, std::move(done), std::move(options));
}

void ApiService::runWrite(const ApiCall& call, bool envelope, QObject* receiver,
                          std::function<void(ApiActionResult)> done, WriteOptions options) {
    auto deliver = [g = QPointer<QObject>(receiver), had = receiver != nullptr,
                    done = std::move(done)](ApiActionResult r) {
        if (had && !g) return;
        if (done) done(std::move(r));
    };
    loadCookie(this, [this, call, envelope, deliver, options] {
        if (options.sessionTest && !hasSessionCookie()) {
            deliver(ApiActionResult::failure(ApiTexts::sessionExpired()));
            return;
        }
        send(call, this, [envelope, deliver, options](const ApiResponse& r) {
            if (r.transportFailed) return deliver(ApiActionResult::failure(ApiTexts::networkError()));
            if (envelope) {
                // In envelope mode fromResponse() judges the answer. Only wholeAnswer is acted on
                // afterwards, and a body that fails to parse leaves the result as fromResponse()
                // made it.
                ApiActionResult result = ApiActionResult::fromResponse(r, options.successMessage);
                if (options.data == ActionData::wholeAnswer && r.beginsWithBrace()) {
                    if (const auto answer = r.jsonObject()) result.data = answer;
                }
                return deliver(std::move(result));
            }
            const auto answer = r.jsonObject();
            if (!answer) return deliver(ApiActionResult::failure(ApiTexts::networkError()));
            ApiActionResult result;
            result.success = ApiRead::isTrue(answer->value(u"success"));
            // The caller's text replaces the server's message only on success; after a refusal the
            // server's own message is kept.
            result.message = result.success && options.successMessage ? options.successMessage
                                                                      : ApiRead::text(answer->value(u"message"));
            result.error = ApiRead::text(answer->value(u"error"));
            if (options.data == ActionData::wholeAnswer) {
                result.data = *answer;
            } else if (options.data == ActionData::dataObject) {
                try {
                    result.data = ApiRead::object(*answer, QStringLiteral("data"));
                } catch (const ApiReadError&) {
                    // An unreadable "data" member turns the whole result into a failure even
                    // though the backend answered, so a network error text here does not prove
                    // that nothing was written.
                    return deliver(ApiActionResult::failure(ApiTexts::networkError()));
                }
            }
            deliver(std::move(result));
        });
    });
}

// Gives an address to open elsewhere: "invoice" with id=5 becomes <base>/api/invoice.php?id=5. It
// holds no session, so whoever opens it must supply the cookie.
QString ApiService::documentAddress(const QString& endpoint, const ApiQuery& query) {
    QString url = endpointUrl(endpoint);
    if (!query.isEmpty()) url += u'?' + query.encoded();
    return url;
}

// ---------------------------------------------------------------- media and downloads

QString ApiService::resolveAssetUrl(const QString& path) { return ApiCookiesMedia::resolveAssetUrl(path, baseUrl()); }

void ApiService::fetchAuthenticatedBytes(const QString& url, QObject* receiver,
                                         std::function<void(std::optional<QByteArray>)> done) {
    auto deliver = [g = QPointer<QObject>(receiver), had = receiver != nullptr,
                    done = std::move(done)](std::optional<QByteArray> b) {
        if (had && !g) return;
        if (done) done(std::move(b));
    };
    loadCookie(this, [this, url, deliver] {
        // send() attaches the cookie only for the backend's own host.
        send(ApiCall::absolute(url), this, [deliver](const ApiResponse& r) {
            // An empty body with status 200 is delivered as an empty array, distinct from the
            // nullopt of a failure. There is no session test, so without a cookie the request is
            // still made.
            if (r.transportFailed || r.status >= 400) return deliver(std::nullopt);
            deliver(r.bytes);
        });
    });
}

ApiService::BytesLoader ApiService::authenticatedBytesLoader() {
    return [](const QString& url, QObject* receiver, std::function<void(std::optional<QByteArray>)> done) {
        // The client is looked up at each call rather than captured, so a stored loader keeps
        // working after resetForTesting().
        ApiService::instance().fetchAuthenticatedBytes(url, receiver, std::move(done));
    };
}

// ---------------------------------------------------------------- tenant caches

int ApiService::registerTenantCacheClear(std::function<void()> clear) {
    auto& r = cacheRegistry();
    const int id = r.nextId++;
    r.clears.insert(id, std::move(clear));
    return id;
}

// Removing an unknown or already removed id does nothing.
void ApiService::unregisterTenantCacheClear(int id) { cacheRegistry().clears.remove(id); }

void ApiService::clearTenantCaches() {
    // Since the pass runs over a copy, a clear that another one unregisters during it is still
    // called, so what it captures must stay alive until the pass ends.
    const auto clears = cacheRegistry().clears; // a clear may unregister itself
    for (const auto& c : clears)
        if (c) c();
}
