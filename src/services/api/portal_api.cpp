/*
 * Sends the customer portal's requests with a session cookie of its own, held in one process-wide
 * state and mirrored in the session store. Each request first passes through loadPortalCookie, so
 * that the stored cookie is in memory before hasPortalCookie or portalCall looks at it. The login
 * and identity answers can renew the cookie through capturePortalCookie, while the two order reads
 * share portalOrdersRead and leave it as it is. Logout and the tenant cache clear both end in
 * savePortalCookie with none.
 */
#include "services/api/portal_api.h"

#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/secure_session_storage.h"

#include <QPointer>
#include <QTimer>

namespace {
const QString kAuth = QStringLiteral("portal-auth");
const QString kOrders = QStringLiteral("portal-orders");
const QString kPortalSessionExpired = QStringLiteral("Session portail expirée");

// loaded tells "not read yet" from "read, and there is none": with loaded true and no cookie, the
// store is not asked again.
struct PortalSession {
    std::optional<QString> cookie;
    bool loaded = false;
};

// Declared ahead because the clear callback registered below calls it before its definition.
void savePortalCookie(const std::optional<QString>& cookie);

// Built on first use, so the clear callback can reach it whatever the order of static
// initialisation.
PortalSession& session() {
    static PortalSession state;
    return state;
}

// Another identity or a sign-out: the previous user's portal session goes too,
// from memory and from the store, whether or not the portal was used in this run.
const int kClearRegistration = ApiService::registerTenantCacheClear([] { savePortalCookie(std::nullopt); });

// An empty cookie counts as none. The test is needed here because loadPortalCookie puts the stored
// value in memory without checking it for emptiness.
bool hasPortalCookie() {
    const auto& cookie = session().cookie;
    return cookie && !cookie->isEmpty();
}

// Writes the store and the memory together so that they do not drift apart. Setting loaded also
// makes a store read still under way drop its older value when it arrives.
void savePortalCookie(const std::optional<QString>& cookie) {
    SecureSessionStorage::instance().savePortalCookie(cookie);
    PortalSession& s = session();
    s.cookie = cookie && !cookie->isEmpty() ? cookie : std::nullopt;
    s.loaded = true;
}

// Reads the stored portal cookie once per process.
void loadPortalCookie(QObject* receiver, std::function<void()> done) {
    // Even with the cookie in memory, done runs from the event loop and not inside this call, so
    // callers see one order of events in both cases. If the receiver dies before the timer fires,
    // done is not called.
    if (session().loaded) {
        QTimer::singleShot(0, receiver ? receiver : &ApiService::instance(), std::move(done));
        return;
    }
    // A null guard alone could mean "no receiver was given" or "the receiver was destroyed"; the
    // flag keeps the two apart, since done must still run in the first case.
    const QPointer<QObject> guard(receiver);
    const bool hadReceiver = receiver != nullptr;
    // The read is tied to ApiService and not to the receiver, so the cookie is kept for later
    // calls even when the asking screen closes meanwhile.
    SecureSessionStorage::instance().portalCookie(
        &ApiService::instance(), [guard, hadReceiver, done = std::move(done)](std::optional<QString> stored) {
            PortalSession& s = session();
            // A login or a sign-out may have saved a newer state while the store was being read;
            // the stored value must not overwrite it.
            if (!s.loaded) {
                s.cookie = stored;
                s.loaded = true;
            }
            if (hadReceiver && !guard) return;
            done();
        });
}

// A portal request: never the employee's cookie; the portal's own one, and
// only to the backend's own origin.
ApiCall portalCall(ApiCall call) {
    // Switched off before the origin test, so the employee's cookie stays out even when no portal
    // cookie is added.
    call.withoutCookie();
    if (hasPortalCookie() && ApiService::isBackendUrl(QUrl(ApiService::endpointUrl(call.endpoint))))
        call.header("Cookie", session().cookie->toUtf8());
    return call;
}

// A renewed portal cookie in the answer replaces the held one; none leaves it.
void capturePortalCookie(const ApiResponse& response) {
    if (response.transportFailed) return;
    if (const auto cookie = ApiService::extractCookie(QString::fromLatin1(response.setCookie)))
        savePortalCookie(cookie);
}

// An absent entry, null, a list or a plain value all give none, so callers do not have to tell an
// empty object from a missing one.
std::optional<QJsonObject> objectOrNone(const QJsonObject& answer, const char* key) {
    const QJsonValue value = answer.value(QLatin1String(key));
    return value.isObject() ? std::optional(value.toObject()) : std::nullopt;
}

// The two order reads: the portal cookie is required, a refusal without text
// gives "Erreur", and any failure to send, decode or read "Erreur réseau".
template <class R, class Parse>
void portalOrdersRead(ApiQuery query, Parse parse, QObject* receiver, std::function<void(R)> done) {
    // Starts from a default result, so a failed read still carries the default "€" and no items or
    // order.
    const auto fail = [](const QString& error) {
        R r{};
        r.error = error;
        return r;
    };
    loadPortalCookie(receiver, [=] {
        if (!hasPortalCookie()) return done(fail(kPortalSessionExpired));
        ApiService::instance().send(
            portalCall(ApiCall::get(kOrders, query)), receiver, [=](const ApiResponse& response) {
                const auto answer = response.transportFailed ? std::nullopt : response.jsonObject();
                // A failed transport and a body that is not a JSON object end in the same text.
                if (!answer) return done(fail(ApiTexts::networkError()));
                if (!ApiRead::isTrue(answer->value(u"success")))
                    return done(fail(ApiRead::text(answer->value(u"error")).value_or(ApiTexts::genericError())));
                std::optional<R> result;
                // parse may throw on an entry of the wrong kind; caught here, it still leads to
                // exactly one call of done.
                try {
                    result = parse(*answer);
                } catch (const std::exception&) {
                    return done(fail(ApiTexts::networkError()));
                }
                // The symbol stands beside "data" in the answer, so it is set here once for both
                // result types and parse need not handle it.
                result->currencySymbol =
                    ApiRead::textOr(*answer, QStringLiteral("currency_symbol"), QStringLiteral("€"));
                done(std::move(*result));
            });
    });
}
} // namespace

void PortalApi::portalLogin(const QString& email, qint64 enterpriseId, const QString& password, QObject* receiver,
                            std::function<void(PortalLoginResult)> done) {
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("login")},
                     {QStringLiteral("email"), email},
                     {QStringLiteral("password"), password}};
    if (enterpriseId > 0) body.insert(QStringLiteral("enterprise_id"), enterpriseId);
    // Loading first also settles the store read before the answer's new cookie is captured.
    loadPortalCookie(receiver, [=] {
        ApiService::instance().send(
            portalCall(ApiCall::post(kAuth, body).withAccept()), receiver, [=](const ApiResponse& response) {
                // Done before the body is examined and before done runs: a cookie is kept even if
                // the body is unreadable, and the callback can start an order read at once.
                capturePortalCookie(response);
                PortalLoginResult result;
                const auto answer = response.transportFailed ? std::nullopt : response.jsonObject();
                if (!answer) {
                    result.error = ApiTexts::networkError();
                    return done(result);
                }
                result.success = ApiRead::isTrue(answer->value(u"success"));
                result.loggedIn = ApiRead::flag(answer->value(u"logged_in"));
                result.requiresEnterpriseId = ApiRead::flag(answer->value(u"requires_enterprise_id"));
                result.data = objectOrNone(*answer, "data");
                result.error = ApiRead::text(answer->value(u"error"));
                done(result);
            });
    });
}

void PortalApi::portalMe(QObject* receiver, std::function<void(PortalMeResult)> done) {
    loadPortalCookie(receiver, [=] {
        // Not signed in and no error, which lets the caller tell this from a network failure.
        if (!hasPortalCookie()) return done(PortalMeResult{});
        ApiService::instance().send(
            portalCall(ApiCall::get(kAuth)), receiver, [=](const ApiResponse& response) {
                capturePortalCookie(response);
                PortalMeResult result;
                const auto answer = response.transportFailed ? std::nullopt : response.jsonObject();
                if (!answer) {
                    result.error = ApiTexts::networkError();
                    return done(result);
                }
                result.loggedIn = ApiRead::flag(answer->value(u"logged_in"));
                result.data = objectOrNone(*answer, "data");
                result.error = ApiRead::text(answer->value(u"error"));
                done(result);
            });
    });
}

void PortalApi::portalLogout(QObject* receiver, std::function<void()> done) {
    const QPointer<QObject> guard(receiver);
    const bool hadReceiver = receiver != nullptr;
    // Forgets the cookie a second time once the request has ended, because the answer of another
    // portal request may have saved one meanwhile. The guard is tested after that, so only the
    // callback depends on the receiver.
    auto finish = [guard, hadReceiver, done = std::move(done)] {
        savePortalCookie(std::nullopt);
        if (hadReceiver && !guard) return;
        if (done) done();
    };
    // The cookie is forgotten even when the screen that asked has gone.
    loadPortalCookie(nullptr, [finish] {
        // Nothing to end on the server, but finish still clears the store.
        if (!hasPortalCookie()) return finish();
        // Built while the cookie is held, then the cookie is forgotten at once:
        // whatever becomes of the request, no portal session stays on the workstation.
        const ApiCall call = portalCall(ApiCall::post(kAuth, {{QStringLiteral("action"), QStringLiteral("logout")}}).withAccept());
        savePortalCookie(std::nullopt);
        // Sent without a receiver so that finish runs in any case; it tests the guard itself.
        ApiService::instance().send(call, nullptr, [finish](const ApiResponse&) { finish(); });
    });
}

void PortalApi::fetchPortalOrdersWithError(QObject* receiver, std::function<void(PortalOrdersResult)> done) {
    portalOrdersRead<PortalOrdersResult>(
        ApiQuery{{QStringLiteral("page"), QStringLiteral("1")}},
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            PortalOrdersResult result;
            result.items = ApiRead::objectList(data, QStringLiteral("items"));
            // Read from the answer and not counted from items, which hold the first page only.
            result.total = parseInt(data.value(u"total"));
            return result;
        },
        receiver, std::move(done));
}

void PortalApi::fetchPortalOrderDetail(qint64 orderId, QObject* receiver,
                                       std::function<void(PortalOrderDetailResult)> done) {
    portalOrdersRead<PortalOrderDetailResult>(
        ApiQuery().add(QStringLiteral("id"), orderId),
        [](const QJsonObject& answer) {
            PortalOrderDetailResult result;
            // A successful answer whose data is not an object leaves order empty with no error
            // set, so a caller has to test order as well as error.
            result.order = objectOrNone(answer, "data");
            return result;
        },
        receiver, std::move(done));
}

// The store is left alone; loaded falls back to false, which makes the next request read it again.
void PortalApi::resetForTesting() { session() = PortalSession{}; }
