#pragma once

// ApiService: the one client of the tenant backend.
//
// How an endpoint operation is written
// ------------------------------------
// Resource families live in their own file pair, src/services/api/<family>_api.h/.cpp,
// as a class of static functions named <Family>Api (ShopsApi, BrandsApi, ...). An
// operation is one call of a request pattern of ApiService with the endpoint, the
// verb, the query or body, and the parse function of its record; the pattern does
// the session test, the headers, the sending and every fixed error text:
//
//   // shops_api.cpp
//   void ShopsApi::fetchShopsWithError(const ShopsFilters& filters, int page, QObject* receiver,
//                                      std::function<void(FetchResult<ShopsListResult>)> done) {
//       ApiService::instance().envelopeFetch(
//           ApiCall::get("shops", filters.toQuery().add("page", page)),
//           [](const QJsonObject& answer) { return ShopsListResult::fromJson(answer); },
//           receiver, std::move(done));
//   }
//   void ShopsApi::deleteShop(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done) {
//       ApiService::instance().actionWrite(ApiCall::post("shops-crud", {{"action", "delete"}, {"id", id}}),
//                                          receiver, std::move(done), {.successMessage = "Boutique supprimée"});
//   }
//
// A screen calls ShopsApi::fetchShopsWithError(filters, 1, this, [this](auto r) {...}).
// Results arrive on the UI thread, later, and only while the receiver lives.
//
// Parse functions get the whole answer object and read it with the tolerant
// readers of api_read.h (parseInt, parseDouble, ApiRead::data, ApiRead::object...);
// a reader that throws ApiReadError makes the pattern report its failure text.
//
// The shapes of the endpoint descriptions map onto the patterns as follows:
//   strict read        envelopeFetch(..., EnvelopeVariant::strictRead)
//     (reads that may get the sign-in page add EnvelopeVariant::signInPageText)
//   status-aware read  envelopeFetch(...)                          (standard)
//   plain read         shortFetch(..., fallback text, e.g. ApiTexts::genericError())
//   quiet read         nullableFetch(..., NullableVariant::quiet)
//   plain action       actionWrite(...)
//   response action    envelopeWrite(...)
// An operation whose answer needs handling none of them covers uses
// loadCookie() + send() and the readers, but never builds a QNetworkRequest itself.
//
// Process-wide caches of tenant data (receipt and hardware settings, the
// customer-portal cookie...) live in their family's file and register a clear
// function once with registerTenantCacheClear(); sign-out and identity
// switches run them all. A clear leaves its cache empty and marked loaded, so
// nothing of the previous user is read back from disk in this process.
//
// Secrets (cookie, remember token, passwords) never go into a log or a message.

#include "services/api/api_action_result.h"
#include "services/api/api_read.h"
#include "services/api/api_request.h"
#include "services/api/fetch_result.h"
#include "services/api/report_chart_data.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QNetworkAccessManager;

// The answer to one sign-in request.
struct ApiLoginResult {
    bool success = false;
    std::optional<QString> message;
    std::optional<QString> error;
    std::optional<QString> redirect;
    bool requiresOtp = false;
    bool requiresTotp = false;
    std::optional<QString> email;
    std::optional<QString> userType;
    std::optional<QString> roleSlug;
    bool shopAssignmentWarning = false;
    std::optional<QString> shopAssignmentMessage;

    static ApiLoginResult fromJson(const QJsonObject& answer);
    static ApiLoginResult failure();
};

// Envelope-fetch variants (flags).
enum class EnvelopeVariant : unsigned {
    standard = 0,
    shortExceptionText = 1, // a failure after sending gives "Connexion impossible."
    plainInvalidText = 2,   // a body that is not an object gives "Réponse invalide" whatever the status
    noObjectTest = 4,       // the body is decoded directly; one that is not an object is a failure
    signInPageText = 8,     // a non-JSON body that is the sign-in page gives "Session invalide. Reconnectez-vous."
    strictRead = shortExceptionText | plainInvalidText,
};
constexpr EnvelopeVariant operator|(EnvelopeVariant a, EnvelopeVariant b) {
    return static_cast<EnvelopeVariant>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasFlag(EnvelopeVariant v, EnvelopeVariant f) {
    return (static_cast<unsigned>(v) & static_cast<unsigned>(f)) != 0;
}

enum class NullableVariant : unsigned {
    standard = 0,
    noSessionTest = 1, // sent without a cookie when none is held
    statusTest = 2,    // a status of 400 or more gives none before decoding
    quiet = noSessionTest | statusTest,
};
constexpr bool hasFlag(NullableVariant v, NullableVariant f) {
    return (static_cast<unsigned>(v) & static_cast<unsigned>(f)) != 0;
}

// What a write keeps as its result's data.
enum class ActionData { none, dataObject, wholeAnswer };

struct WriteOptions {
    std::optional<QString> successMessage; // shown only when the write succeeded
    ActionData data = ActionData::none;
    bool sessionTest = true;
};

class ApiService : public QObject {
    Q_OBJECT
public:
    static ApiService& instance();

    // ---- Session state. Screens read these; the identity and settings operations write them.
    std::optional<QString> userType;
    std::optional<QString> roleSlug;
    std::optional<QString> enterpriseName;
    std::optional<qint64> enterpriseId;
    std::optional<QString> enterpriseLogoUrl; // never an empty text
    QString currencySymbol = QStringLiteral("€");
    QMap<QString, bool> permissions; // granted keys only
    bool canManageRoles = false;
    bool isImpersonating = false;
    std::optional<QString> impersonatorName;
    std::optional<QString> shopAssignmentMessage;
    qint64 employeeId = 0;
    qint64 platformUserId = 0; // the signed-in operator's id, from the session check
    int unreadNotificationCount = 0;

    // The session secrets are read-only outside the session operations, and
    // never logged or shown.
    const std::optional<QString>& cookie() const { return cookie_; }
    bool hasSessionCookie() const { return cookie_ && !cookie_->isEmpty(); }
    const std::optional<QString>& rememberToken() const { return rememberToken_; }
    bool cookieLoaded() const { return cookieLoaded_; }
    bool rememberTokenLoaded() const { return rememberTokenLoaded_; }

    // ---- Transport.
    static QString normalizeBaseUrl(const QString& base);
    static QString baseUrl();                            // normalised, read anew each time
    static QString endpointUrl(const QString& endpoint); // <base>/api/<endpoint>.php
    // What an answer's Set-Cookie value (several lines joined by ",") says of
    // the session cookie "PHPSESSID" (name matched exactly, case aside), for an
    // answer from `from`: nothing, a new value, or that the session is over (an
    // expired cookie). A cookie for another domain says nothing.
    struct SessionCookieUpdate {
        enum class Kind { none, set, cleared };
        Kind kind = Kind::none;
        QString cookie; // "PHPSESSID=<value>" when set
    };
    static SessionCookieUpdate readSessionCookie(const QByteArray& setCookie, const QUrl& from);
    // The cookie the customer portal keeps from a backend answer: the live
    // session cookie as above, else the portal's own session cookie
    // (CORVPORTAL) for the backend's host, or none. A cookie of any other name
    // (language, tracking) is never taken for the session.
    static std::optional<QString> extractCookie(const std::optional<QString>& setCookie);
    // Whether the session may be sent to this URL: the backend's host (or its
    // "www." twin) and port, over https or over http on loopback.
    static bool isBackendUrl(const QUrl& url);
    // The device id "cv-<ms>-<n>", made once and kept across sign-outs.
    QString ensureDeviceId();

    // Brings the stored session into memory once; later calls complete at once.
    void loadCookie(QObject* receiver, std::function<void()> done);
    // Sends one request. The cookie (and, when asked, the remember token) is
    // attached only for the backend's own URLs. No redirect leaves the origin.
    void send(const ApiCall& call, QObject* receiver, std::function<void(const ApiResponse&)> done);

    // ---- Request patterns. R is FetchResult<T> (parse returns T) or a record
    // with named parts and an `error` member (parse returns R).
    template <class R, class Parse>
    void envelopeFetch(const ApiCall& call, Parse parse, QObject* receiver, std::function<void(R)> done,
                       EnvelopeVariant variant = EnvelopeVariant::standard) {
        runEnvelopeFetch(call, variant, receiver, makeSink<R>(std::move(parse), std::move(done)));
    }
    // Missing data parts keep the record's defaults; fallbackError is the text
    // when a refused answer has no error (none for the plain short fetch).
    template <class R, class Parse>
    void shortFetch(const ApiCall& call, Parse parse, QObject* receiver, std::function<void(R)> done,
                    std::optional<QString> fallbackError = std::nullopt) {
        runShortFetch(call, std::move(fallbackError), receiver, makeSink<R>(std::move(parse), std::move(done)));
    }
    // parse returns T or std::optional<T>.
    template <class T, class Parse>
    void nullableFetch(const ApiCall& call, Parse parse, QObject* receiver, std::function<void(std::optional<T>)> done,
                       NullableVariant variant = NullableVariant::standard) {
        auto d = std::make_shared<std::function<void(std::optional<T>)>>(std::move(done));
        ReadSink sink{[parse = std::move(parse), d](const QJsonObject& answer) {
                          std::optional<T> value;
                          try {
                              value = parse(answer);
                          } catch (const std::exception&) {
                              return false;
                          }
                          (*d)(std::move(value));
                          return true;
                      },
                      [d](std::optional<QString>) { (*d)(std::nullopt); }};
        runNullableFetch(call, variant, receiver, std::move(sink));
    }
    // A quiet read of a large answer: `decode` gets the answer's bytes on a
    // worker thread (the UI thread never waits for it) and returns none to
    // fail; it may hand partial values to `partial` meanwhile. Results and
    // partial values come back on this thread, only while the receiver lives.
    // The transport, status and session tests are the nullable read's; the
    // envelope ("success", data) is the decoder's to check.
    template <class T>
    using BytesDecode = std::function<std::optional<T>(const QByteArray& bytes, const std::function<void(T)>& partial)>;
    template <class T>
    void nullableFetchDecoded(const ApiCall& call, BytesDecode<T> decode, QObject* receiver,
                              std::function<void(std::optional<T>)> done, std::function<void(T)> partial = {},
                              NullableVariant variant = NullableVariant::standard) {
        QPointer<QObject> guard(receiver);
        const bool had = receiver != nullptr;
        auto alive = [guard, had] { return !had || guard; };
        runNullableBytes(call, variant, receiver, [decode = std::move(decode), alive, done = std::move(done),
                                                   partial = std::move(partial)](std::optional<QByteArray> bytes) {
            if (!bytes) return done(std::nullopt);
            onWorker([decode, bytes = std::move(*bytes), alive, done, partial] {
                // Partial values and the result are posted in order to the UI thread.
                std::function<void(T)> relay;
                if (partial)
                    relay = [alive, partial](T value) {
                        onUiThread([alive, partial, value = std::move(value)] {
                            if (alive()) partial(value);
                        });
                    };
                std::optional<T> value;
                try {
                    value = decode(bytes, relay);
                } catch (...) {
                    value.reset();
                }
                onUiThread([alive, done, value = std::move(value)]() mutable {
                    if (alive()) done(std::move(value));
                });
            });
        });
    }
    void actionWrite(const ApiCall& call, QObject* receiver, std::function<void(ApiActionResult)> done,
                     WriteOptions options = {});
    void envelopeWrite(const ApiCall& call, QObject* receiver, std::function<void(ApiActionResult)> done,
                       WriteOptions options = {});
    // The generic-resource shape. Reads test the session by default, writes do not.
    template <class R, class Parse>
    void resourceCall(const ApiCall& call, Parse parse, QObject* receiver, std::function<void(R)> done,
                      std::optional<bool> sessionTest = std::nullopt) {
        runResourceCall(call, sessionTest.value_or(call.verb == "GET"), receiver,
                        makeSink<R>(std::move(parse), std::move(done)));
    }
    // The absolute address of a document; nothing is sent and it carries no cookie.
    static QString documentAddress(const QString& endpoint, const ApiQuery& query = {});

    // ---- Media and downloads.
    // Turns a stored media path into a loadable URL, or the empty text.
    static QString resolveAssetUrl(const QString& path);
    // The bytes at an absolute URL (status below 400), or none. The session
    // cookie goes only to the backend's own host.
    void fetchAuthenticatedBytes(const QString& url, QObject* receiver,
                                 std::function<void(std::optional<QByteArray>)> done);
    using BytesLoader = std::function<void(const QString& url, QObject* receiver,
                                           std::function<void(std::optional<QByteArray>)> done)>;
    static BytesLoader authenticatedBytesLoader();

    // ---- Sign-in, session check and restore, sign-out.
    struct LoginCodes {
        QString code; // the e-mailed one-time code
        QString totp; // the authenticator code
    };
    void login(const QString& email, const QString& password, const LoginCodes& codes, QObject* receiver,
               std::function<void(ApiLoginResult)> done);
    void checkSession(QObject* receiver, std::function<void(bool)> done);
    void registerMobileDevice(QObject* receiver, std::function<void(bool)> done);
    void logout(QObject* receiver, std::function<void()> done);
    void clearSessionState();
    void forgotPassword(const QString& email, QObject* receiver, std::function<void(ApiActionResult)> done);
    void resetPassword(const QString& email, const QString& code, const QString& newPassword,
                       const QString& confirmPassword, QObject* receiver, std::function<void(ApiActionResult)> done);

    // ---- Identity and permissions.
    // True while the session is known to the backend or cannot be verified.
    void refreshPermissions(QObject* receiver, std::function<void(bool)> done);
    // Replaces the permission map with the keys whose value is true or 1.
    void applyPermissions(const QJsonValue& permissions, qint64 employeeId, bool canManageRoles,
                          const std::optional<QString>& roleSlug);
    bool hasPermission(const QString& key) const { return permissions.value(key, false); }
    void applyLoginIdentity(const std::optional<QString>& userType, const std::optional<QString>& slug = std::nullopt);
    bool isPlatformUser() const { return userType && *userType == u"platform_user"; }
    void applyEnterpriseCurrency(const std::optional<QString>& currencyCode,
                                 const std::optional<QString>& currencySymbol);
    void refreshUnreadNotificationCount(QObject* receiver, std::function<void(int)> done);

    // ---- Tenant caches: sign-out and identity switches clear them all.
    static int registerTenantCacheClear(std::function<void()> clear);
    static void unregisterTenantCacheClear(int id);
    void clearTenantCaches();

    // Test seam: a fresh client over the same session store, as after a restart.
    static void resetForTesting();

    ~ApiService() override;

private:
    ApiService();

    struct ReadSink {
        std::function<bool(const QJsonObject& answer)> success; // false: the reading failed
        std::function<void(std::optional<QString> error)> failure;
    };
    template <class R, class Parse>
    static ReadSink makeSink(Parse parse, std::function<void(R)> done) {
        auto d = std::make_shared<std::function<void(R)>>(std::move(done));
        return {[parse = std::move(parse), d](const QJsonObject& answer) {
                    std::optional<R> result;
                    try {
                        result.emplace(parse(answer));
                    } catch (const std::exception&) {
                        return false;
                    }
                    (*d)(std::move(*result));
                    return true;
                },
                [d](std::optional<QString> error) {
                    R r{};
                    r.error = std::move(error);
                    (*d)(std::move(r));
                }};
    }
    static ReadSink guard(QObject* receiver, ReadSink sink);
    void runEnvelopeFetch(const ApiCall& call, EnvelopeVariant variant, QObject* receiver, ReadSink sink);
    void runShortFetch(const ApiCall& call, std::optional<QString> fallbackError, QObject* receiver, ReadSink sink);
    void runNullableFetch(const ApiCall& call, NullableVariant variant, QObject* receiver, ReadSink sink);
    // The bytes of an answer that passed the nullable read's tests, or none.
    void runNullableBytes(const ApiCall& call, NullableVariant variant, QObject* receiver,
                          std::function<void(std::optional<QByteArray>)> done);
    static void onWorker(std::function<void()> work);
    static void onUiThread(std::function<void()> work);
    void runResourceCall(const ApiCall& call, bool sessionTest, QObject* receiver, ReadSink sink);
    void runWrite(const ApiCall& call, bool envelope, QObject* receiver, std::function<void(ApiActionResult)> done,
                  WriteOptions options);

    // Session internals.
    enum class IdentityState { signedIn, signedOut, unverified };
    void refreshIdentity(std::function<void(IdentityState)> done);
    void sendAuthMe(std::function<void(const ApiResponse&)> done);
    IdentityState applyAuthMe(const ApiResponse& response);
    void readIdentity(const QJsonObject& answer);
    void tryRestoreSession(std::function<void(bool)> done);
    void syncPlatformUserLocale(std::function<void()> done);
    void loadEnterpriseForCheck(std::function<void(bool)> done);
    // Device registration and the like, sent after the first screen is shown.
    void sendAfterFirstScreen(bool unreadCount);
    void captureCookie(const ApiResponse& response, std::function<void()> done = {});
    void saveCookie(const std::optional<QString>& cookie, std::function<void()> done);
    void saveRememberToken(const std::optional<QString>& token, std::function<void()> done);
    void finishLoad();
    // An answer to a request sent before the last sign-out: it must not bring
    // back a session or an identity.
    bool stale(const ApiResponse& r) const { return r.sessionEpoch != sessionEpoch_; }
    void later(std::function<void()> f);

    QNetworkAccessManager* client_ = nullptr;
    std::optional<QString> cookie_;
    bool cookieLoaded_ = false;
    std::optional<QString> rememberToken_;
    bool rememberTokenLoaded_ = false;
    bool loading_ = false;
    quint64 sessionEpoch_ = 0;
    QList<std::function<void()>> loadWaiters_;

    friend struct ApiServiceTestPeer;
};
