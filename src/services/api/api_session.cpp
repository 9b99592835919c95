// Sign-in, session check and restore, sign-out, identity and permissions.
#include "services/api/api_service.h"

#include "core/locale/locale_controller.h"
#include "services/secure_session_storage.h"

#include <QTimer>
#include <memory>
#include <utility>

namespace {
// Sign-out must not wait forever on a server that accepts and never answers.
constexpr int kLogoutTimeoutMs = 10000;

// Wraps a callback so that it is dropped once its receiver has been destroyed. A null receiver
// means no guard, and an empty callback is accepted, which lets internal callers pass {}.
template <class... A>
auto bound(QObject* receiver, std::function<void(A...)> f) {
    // A QPointer reads null both for a receiver that died and for one that was never given, so
    // `had` records which case applies.
    return [g = QPointer<QObject>(receiver), had = receiver != nullptr, f = std::move(f)](A... args) {
        if (had && !g) return;
        if (f) f(args...);
    };
}

// An unset value and an empty text both count as absent, so an empty remember token leads to no
// restore attempt.
bool hasText(const std::optional<QString>& t) { return t && !t->isEmpty(); }
} // namespace

// ---------------------------------------------------------------- sign-in

void ApiService::login(const QString& email, const QString& password, const LoginCodes& codes, QObject* receiver,
                       std::function<void(ApiLoginResult)> done) {
    // The requests below run with the service itself as receiver. If the screen closes meanwhile,
    // the cookie and the remember token are still processed and just the final call to the screen
    // is dropped.
    auto deliver = bound(receiver, std::move(done));
    loadCookie(this, [this, email, password, codes, deliver] {
        QJsonObject body{{"email", email},
                         {"password", password},
                         {"locale", LocaleController::instance().apiLocaleCode()},
                         {"device_id", ensureDeviceId()},
                         {"platform", "desktop"},
                         {"device_type", "Corvanta Desktop"},
                         {"client", "mobile"}};
        // A first attempt carries neither key. The caller repeats login() with the e-mailed or
        // authenticator code filled in when one is asked for.
        if (!codes.code.isEmpty()) body.insert(QStringLiteral("code"), codes.code);
        if (!codes.totp.isEmpty()) body.insert(QStringLiteral("totp"), codes.totp);
        send(ApiCall::post("login", body), this, [this, deliver](const ApiResponse& r) {
            // The HTTP status is not tested here: a refusal with a JSON body is still parsed, so
            // its own error or its request for a code reaches the screen. A transport failure, an
            // answer from before a sign-out or a body without an object becomes the generic
            // failure.
            const auto answer = r.transportFailed || stale(r) ? std::nullopt : r.jsonObject();
            if (!answer) return deliver(ApiLoginResult::failure());
            const ApiLoginResult result = ApiLoginResult::fromJson(*answer);
            // Comes before the success test, so a cookie set by an answer that asks for a code is
            // taken as well. The result is delivered from the continuation, after the cookie has
            // been dealt with.
            captureCookie(r, [this, result, answer, deliver] {
                if (!result.success) return deliver(result);
                const auto token = ApiRead::nonEmptyText(answer->value(u"remember_token"));
                const auto locale = ApiRead::nonEmptyText(answer->value(u"locale"));
                // Runs after the token is saved, when there is one. The user type and role stay in
                // the result: login() does not write them to the session fields.
                auto finish = [locale, result, deliver] {
                    if (locale) LocaleController::instance().setFromApiCode(*locale, true);
                    deliver(result);
                };
                if (token) saveRememberToken(token, finish);
                else finish();
            });
        });
    });
}

// ---------------------------------------------------------------- session check

void ApiService::checkSession(QObject* receiver, std::function<void(bool)> done) {
    auto deliver = bound(receiver, std::move(done));
    loadCookie(this, [this, deliver] {
        // With neither a cookie nor a remember token there is nothing to verify, so the answer is
        // false without a request.
        if (!hasSessionCookie() && !hasText(rememberToken_)) return deliver(false);
        // A user already known as a tenant's (just signed in, or stored): the
        // enterprise is read beside the identity instead of after it. A failed
        // early read is asked again once the identity is settled, as the
        // identity check may have renewed the session it was sent with.
        struct EarlyEnterpriseRead {
            // Joins two answers that may arrive in either order. If the enterprise read ends
            // first, `done` and `ok` keep its outcome; if the identity settles first, `waiter`
            // holds the step to run when the read ends.
            bool done = false;
            bool ok = false;
            std::function<void(bool)> waiter;
        };
        // Stays null when no early read was started, which the last step below tests.
        std::shared_ptr<EarlyEnterpriseRead> early;
        // A remember token alone is not enough: the enterprise read does not ask for it to be
        // sent, so it needs a session cookie.
        if (hasSessionCookie() && hasText(userType) && !isPlatformUser()) {
            early = std::make_shared<EarlyEnterpriseRead>();
            loadEnterpriseForCheck([early](bool ok) {
                early->done = true;
                early->ok = ok;
                // The waiter is taken out before it is called, so it runs once and its captures
                // are released afterwards.
                if (auto waiter = std::exchange(early->waiter, nullptr)) waiter(ok);
            });
        }
        // Signed out ends the check at once, and an early read still under way then finds no
        // waiter. For a tenant's user, unverified does not end it: if auth-me answers 503 but the
        // enterprise read succeeds, the check gives true.
        refreshIdentity([this, deliver, early](IdentityState state) {
            if (state == IdentityState::signedOut) return deliver(false);
            if (isPlatformUser()) {
                // At start-up an operator is let in only on a confirmed session.
                if (state != IdentityState::signedIn) return deliver(false);
                // The console opens in the operator's language; the device is
                // registered once it is on screen.
                syncPlatformUserLocale([this, deliver] {
                    // Delivered whether or not the language could be read, since
                    // syncPlatformUserLocale() reports completion, not success.
                    deliver(true);
                    // An operator gets the device registration without the unread count.
                    sendAfterFirstScreen(false);
                });
                return;
            }
            // The last word for a tenant's user: the enterprise read decides whether the
            // application opens, and the background requests follow only a positive result.
            auto opened = [this, deliver](bool ok) {
                if (!ok) return deliver(false);
                deliver(true);
                sendAfterFirstScreen(true);
            };
            // A successful early read stands. A failed one is repeated once with the session as it
            // is now, and that second outcome is final.
            auto settled = [this, opened](bool ok) {
                if (ok) return opened(true);
                loadEnterpriseForCheck(opened);
            };
            // Three cases: no early read, so ask now; early read finished, so use its outcome;
            // still in flight, so leave `settled` for it to call.
            if (!early) return loadEnterpriseForCheck(opened);
            if (early->done) return settled(early->ok);
            early->waiter = settled;
        });
    });
}

void ApiService::sendAfterFirstScreen(bool unreadCount) {
    // Nothing here decides the first screen: it is sent once the event loop
    // has had the chance to show it, so a slow answer never holds it back.
    QTimer::singleShot(0, this, [this, unreadCount, epoch = sessionEpoch_] {
        // The epoch was copied when the timer was set. A sign-out that runs before the timer fires
        // raises sessionEpoch_, and without this test a device could be registered for a session
        // that has ended.
        if (epoch != sessionEpoch_) return; // signed out meanwhile
        if (unreadCount) refreshUnreadNotificationCount(this, {});
        registerMobileDevice(this, {});
    });
}

// Gives true when the backend confirms the read, even if the answer has no data object; the
// enterprise fields then keep their values.
void ApiService::loadEnterpriseForCheck(std::function<void(bool)> done) {
    ApiCall call = ApiCall::get("parametres-entreprise").headers(false, true);
    send(call, this, [this, done](const ApiResponse& r) {
        // A stale answer is refused before anything is written, so it cannot put the previous
        // tenant's name or logo back after sign-out.
        if (r.transportFailed || stale(r) || r.status >= 400) return done(false);
        const auto answer = r.jsonObject();
        if (!answer || !ApiRead::isTrue(answer->value(u"success"))) return done(false);
        const QJsonValue data = answer->value(u"data");
        if (data.isObject()) {
            const QJsonObject d = data.toObject();
            enterpriseName = ApiRead::text(d.value(u"name"));
            // Read with nonEmptyText to keep the rule that the logo address is either unset or has
            // text.
            enterpriseLogoUrl = ApiRead::nonEmptyText(d.value(u"logo_url"));
            applyEnterpriseCurrency(ApiRead::text(d.value(u"currency_code")),
                                    ApiRead::text(d.value(u"currency_symbol")));
        }
        done(true);
    });
}

// ---------------------------------------------------------------- restore

void ApiService::tryRestoreSession(std::function<void(bool)> done) {
    // Exchanges the remember token for a new session. True means the backend accepted the token;
    // refreshIdentity() still asks auth-me who is signed in.
    loadCookie(this, [this, done] {
        if (!hasText(rememberToken_)) return done(false);
        const QString token = *rememberToken_;
        const QString deviceId = ensureDeviceId();
        ApiCall call = ApiCall::post("session-restore", {{"remember_token", token}, {"device_id", deviceId}});
        call.acceptJson = true;
        call.sendRememberToken = true;
        call.header("X-Corvanta-Device", deviceId.toUtf8());
        send(call, this, [this, done](const ApiResponse& r) {
            if (r.transportFailed || stale(r)) return done(false);
            // The new cookie must be in place before `done` runs, because the caller's next
            // request depends on it.
            captureCookie(r, [this, r, done] {
                if (r.status >= 400) {
                    // A 401 refuses the token itself, so it is forgotten. Other errors, such as
                    // 500, keep it for a later attempt.
                    if (r.status == 401) return saveRememberToken(std::nullopt, [done] { done(false); });
                    return done(false);
                }
                if (!r.beginsWithBrace()) return done(false);
                const auto answer = r.jsonObject();
                if (!answer) return done(false);
                if (ApiRead::isTrue(answer->value(u"success"))) {
                    const auto newToken = ApiRead::nonEmptyText(answer->value(u"remember_token"));
                    const auto type = ApiRead::nonEmptyText(answer->value(u"user_type"));
                    if (type) {
                        userType = type;
                        SecureSessionStorage::instance().saveApiUserType(type);
                    }
                    // When the backend replaces the token, success is reported after the new one
                    // is saved. Without a replacement the held token stays in use.
                    if (newToken) return saveRememberToken(newToken, [done] { done(true); });
                    return done(true);
                }
                const QString error = ApiRead::text(answer->value(u"error")).value_or(QString());
                // A refusal may also come with a status below 400 and be told by its text. "Jeton
                // invalide" matches the first test and "Jeton expiré" the second; other error
                // texts leave the token in place.
                if (error.contains(u"invalide") || error.contains(u"expir"))
                    return saveRememberToken(std::nullopt, [done] { done(false); });
                done(false);
            });
        });
    });
}

// ---------------------------------------------------------------- device registration

void ApiService::registerMobileDevice(QObject* receiver, std::function<void(bool)> done) {
    auto deliver = bound(receiver, std::move(done));
    loadCookie(this, [this, deliver] {
        // A support session inside a tenant's account registers no device and
        // takes no remember token: neither may outlive the impersonation.
        if (!hasSessionCookie() || isImpersonating) return deliver(false);
        // Operators and tenant users register through different endpoints, with the same action
        // and the same device id.
        const bool platform = isPlatformUser();
        ApiCall call = ApiCall::post(platform ? "platform-profile" : "profil",
                                     {{"action", "register_device"},
                                      {"device_id", ensureDeviceId()},
                                      {"platform", "desktop"},
                                      {"device_type", platform ? "Corvanta Super Admin" : "Corvanta Desktop"}});
        call.sendRememberToken = true;
        send(call, this, [this, deliver](const ApiResponse& r) {
            // Stricter than the other reads, which accept a status below 400: here 204 passes this
            // test and 304 does not.
            if (r.transportFailed || stale(r) || r.status < 200 || r.status > 299) return deliver(false);
            const auto answer = r.jsonObject();
            if (!answer || !ApiRead::isTrue(answer->value(u"success"))) return deliver(false);
            const auto token = ApiRead::nonEmptyText(answer->value(u"remember_token"));
            // A remember token in the answer is saved before success is reported. An answer
            // without one is still a success and changes no token.
            if (token) return saveRememberToken(token, [deliver] { deliver(true); });
            deliver(true);
        });
    });
}

// ---------------------------------------------------------------- sign-out

void ApiService::logout(QObject* receiver, std::function<void()> done) {
    auto deliver = bound(receiver, std::move(done));
    loadCookie(this, [this, deliver] {
        // The local half of sign-out, run with or without an answer from the server. `deliver`
        // comes last, so the caller finds the session and the caches already empty.
        auto erase = [this, deliver] {
            // Raised before the storage is cleared, as that finishes later: an answer arriving in
            // between is already stale.
            ++sessionEpoch_; // answers still on their way belong to the old session
            // The outcome of clearing the storage is ignored, so a storage failure does not keep
            // the user signed in within this process.
            SecureSessionStorage::instance().clearAllSessionSecrets(this, [this, deliver](bool) {
                cookie_.reset();
                rememberToken_.reset();
                clearSessionState();
                // Marked as loaded although empty, so that loadCookie() does not go back to the
                // storage for the old session.
                cookieLoaded_ = true;
                rememberTokenLoaded_ = true;
                clearTenantCaches();
                deliver();
            });
        };
        // Even without secrets the local state is erased, since identity fields and tenant caches
        // may still be filled.
        if (!hasSessionCookie() && !hasText(rememberToken_)) return erase();
        QJsonObject body;
        if (hasText(rememberToken_)) body.insert(QStringLiteral("remember_token"), *rememberToken_);
        // The server is told before the erasure, because the request needs the cookie and the
        // token that the erasure removes.
        ApiCall call = ApiCall::post("logout", body);
        call.acceptJson = true;
        call.sendRememberToken = true;
        call.timeout(kLogoutTimeoutMs);
        // The answer is not looked at: a refusal, a lost connection or the timeout ends in the
        // same erasure.
        send(call, this, [erase](const ApiResponse&) { erase(); });
    });
}

// Resets the identity fields alone. The cookie, the remember token and the tenant caches are
// separate, and logout() clears them itself.
void ApiService::clearSessionState() {
    enterpriseName.reset();
    enterpriseId.reset();
    enterpriseLogoUrl.reset();
    roleSlug.reset();
    userType.reset();
    impersonatorName.reset();
    shopAssignmentMessage.reset();
    canManageRoles = false;
    isImpersonating = false;
    permissions.clear();
    // Must be reset here, since applyPermissions() ignores an employee id of 0 and would leave the
    // previous user's in place.
    employeeId = 0;
    platformUserId = 0;
    unreadNotificationCount = 0;
    // Back to the initial symbol: applyEnterpriseCurrency() changes nothing when a tenant sends no
    // symbol, so the former tenant's would otherwise remain.
    currencySymbol = QStringLiteral("€");
}

// ---------------------------------------------------------------- password reset

namespace {
// The status is not consulted, so a 422 with a JSON body still hands over the backend's own error
// text. The retry message covers a lost connection and a body that is not an object.
ApiActionResult plainActionResult(const ApiResponse& r) {
    const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
    if (!answer) return ApiActionResult::failure(ApiTexts::networkErrorRetry());
    ApiActionResult result;
    result.success = ApiRead::isTrue(answer->value(u"success"));
    result.message = ApiRead::text(answer->value(u"message"));
    result.error = ApiRead::text(answer->value(u"error"));
    return result;
}
} // namespace

// Works without a session: no cookie is sent, so the stored one need not be loaded first. `done`
// is called without a test and must not be empty.
void ApiService::forgotPassword(const QString& email, QObject* receiver, std::function<void(ApiActionResult)> done) {
    ApiCall call = ApiCall::post("forgot-password", {{"email", email},
                                                     {"locale", LocaleController::instance().apiLocaleCode()}})
                       .withoutCookie();
    send(call, receiver, [done](const ApiResponse& r) { done(plainActionResult(r)); });
}

// Both passwords are sent as typed and not compared here, so a mismatch is for the caller or the
// backend to report. As above, `done` must not be empty.
void ApiService::resetPassword(const QString& email, const QString& code, const QString& newPassword,
                               const QString& confirmPassword, QObject* receiver,
                               std::function<void(ApiActionResult)> done) {
    ApiCall call = ApiCall::post("reset-password", {{"email", email},
                                                    {"code", code},
                                                    {"new_password", newPassword},
                                                    {"confirm_password", confirmPassword}})
                       .withoutCookie();
    send(call, receiver, [done](const ApiResponse& r) { done(plainActionResult(r)); });
}

// ---------------------------------------------------------------- identity refresh

void ApiService::refreshPermissions(QObject* receiver, std::function<void(bool)> done) {
    // An unverified result writes no identity, so after a lost connection the permissions already
    // held stay in force.
    auto deliver = bound(receiver, std::move(done));
    // A session that cannot be verified stays valid.
    refreshIdentity([deliver](IdentityState s) { deliver(s != IdentityState::signedOut); });
}

void ApiService::sendAuthMe(std::function<void(const ApiResponse&)> done) {
    ApiCall call = ApiCall::get("auth-me");
    call.sendRememberToken = true;
    send(call, this, std::move(done));
}

// Sends at most three requests: auth-me, then, if that says signed out and a remember token was
// held, session-restore and auth-me again. Both checkSession() and refreshPermissions() rely on
// it.
void ApiService::refreshIdentity(std::function<void(IdentityState)> done) {
    loadCookie(this, [this, done] {
        const bool hasToken = hasText(rememberToken_);
        if (!hasSessionCookie() && !hasToken) return done(IdentityState::signedOut);
        sendAuthMe([this, done, hasToken](const ApiResponse& first) {
            // A sign-out happened while the request was under way, so its identity must not be
            // applied.
            if (stale(first)) return done(IdentityState::signedOut);
            captureCookie(first, [this, done, hasToken, first] {
                const IdentityState s = applyAuthMe(first);
                // Restoring is tried for a refused session alone. With a token held, a 401 leads
                // to session-restore, while a 503 is returned as unverified at once and the token
                // is left untouched.
                if (s != IdentityState::signedOut || !hasToken) return done(s);
                tryRestoreSession([this, done](bool restored) {
                    if (!restored) return done(IdentityState::signedOut);
                    // The second answer is final. There is no further restore, so a backend that
                    // keeps refusing cannot cause a loop.
                    sendAuthMe([this, done](const ApiResponse& second) {
                        if (stale(second)) return done(IdentityState::signedOut);
                        captureCookie(second, [this, done, second] { done(applyAuthMe(second)); });
                    });
                });
            });
        });
    });
}

// Sorts an auth-me answer: 401 or 403 is signed out, 500 is unverified, 200 with an HTML page is
// unverified, and 200 with "logged_in" false is signed out. The identity fields are written in the
// signed-in case alone.
ApiService::IdentityState ApiService::applyAuthMe(const ApiResponse& r) {
    if (r.transportFailed) return IdentityState::unverified;
    // The backend refusing the session is an answer, not a failure to reach it.
    if (r.status == 401 || r.status == 403) return IdentityState::signedOut;
    // Must follow the 401 and 403 test, as those would match here too and a refused session would
    // then pass for an unreachable backend.
    if (r.status >= 400) return IdentityState::unverified;
    if (!r.beginsWithBrace()) return IdentityState::unverified;
    const auto answer = r.jsonObject();
    if (!answer) return IdentityState::unverified;
    if (!ApiRead::isTrue(answer->value(u"logged_in"))) return IdentityState::signedOut;
    readIdentity(*answer);
    return IdentityState::signedIn;
}

void ApiService::readIdentity(const QJsonObject& a) {
    // Each key is read on its own: one unusable value never keeps the others out.
    if (const auto type = ApiRead::nonEmptyText(a.value(u"user_type"))) {
        userType = type;
        SecureSessionStorage::instance().saveApiUserType(type);
    }
    // Unlike the user type, this follows each answer: a missing key means no impersonation, so the
    // flag drops when a support session ends.
    isImpersonating = ApiRead::isTrue(a.value(u"is_impersonating"));
    impersonatorName = ApiRead::text(a.value(u"impersonator_name"));
    const QJsonValue name = a.value(u"enterprise_name");
    // A missing or null name keeps the one already held, which the enterprise read may have set.
    if (!name.isUndefined() && !name.isNull()) enterpriseName = ApiRead::text(name);
    if (const auto id = ApiRead::wholeNumber(a.value(u"enterprise_id"))) enterpriseId = id;
    if (const auto op = ApiRead::wholeNumber(a.value(u"platform_user_id"))) platformUserId = *op;
    // A missing employee id is passed as 0, which applyPermissions() takes as "keep the current
    // one".
    applyPermissions(a.value(u"permissions"), ApiRead::wholeNumber(a.value(u"employee_id")).value_or(0),
                     ApiRead::isTrue(a.value(u"can_manage_roles")), ApiRead::text(a.value(u"role_slug")));
    const auto message = ApiRead::nonEmptyText(a.value(u"shop_assignment_message"));
    // The message is kept only together with its warning. Without the warning an earlier message
    // is cleared.
    shopAssignmentMessage = ApiRead::isTrue(a.value(u"shop_assignment_warning")) ? message : std::nullopt;
}

// ---------------------------------------------------------------- permissions and identity

void ApiService::applyPermissions(const QJsonValue& granted, qint64 employee, bool manageRoles,
                                  const std::optional<QString>& slug) {
    // Grants exactly true or 1; anything else, and a value that is not a map, grants nothing.
    permissions.clear();
    // Qt returns an empty object for a value that is not one, so the loop below then runs zero
    // times.
    const QJsonObject map = granted.toObject();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QJsonValue v = it.value();
        // From {"a": true, "b": 1, "c": 0, "d": 2} the map keeps a and b. Refused keys are left
        // out instead of stored as false, and hasPermission() gives false for a missing key.
        if (ApiRead::isTrue(v) || (v.isDouble() && v.toDouble() == 1.0)) permissions.insert(it.key(), true);
    }
    // A missing slug keeps the current role, whereas the right to manage roles is replaced at each
    // call.
    if (slug) roleSlug = slug;
    canManageRoles = manageRoles;
    if (employee > 0) employeeId = employee;
}

void ApiService::applyLoginIdentity(const std::optional<QString>& type, const std::optional<QString>& slug) {
    // Another identity: nothing cached for the previous one may show through.
    clearTenantCaches();
    if (type) {
        userType = type;
        SecureSessionStorage::instance().saveApiUserType(type);
    }
    if (slug) roleSlug = slug;
    // Holds until the next applyPermissions(), which overwrites it with the value from the auth-me
    // answer.
    if (type && *type == u"platform_user") canManageRoles = true;
}

void ApiService::applyEnterpriseCurrency(const std::optional<QString>&, const std::optional<QString>& symbol) {
    if (!symbol) return;
    // " FCFA " becomes "FCFA"; a symbol made of spaces trims to nothing and leaves the current
    // one.
    const QString t = symbol->trimmed();
    if (!t.isEmpty()) currencySymbol = t;
}

void ApiService::refreshUnreadNotificationCount(QObject* receiver, std::function<void(int)> done) {
    auto deliver = bound(receiver, std::move(done));
    loadCookie(this, [this, deliver] {
        if (!hasSessionCookie()) return deliver(0);
        send(ApiCall::get("notifications-crud", {{"unread_count", "1"}}), this, [this, deliver](const ApiResponse& r) {
            if (stale(r)) return deliver(0);
            const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
            // A failed read leaves the last known count, which is then delivered, so a short
            // network loss does not reset the badge to 0.
            if (answer && ApiRead::isTrue(answer->value(u"success"))) {
                const QJsonValue data = answer->value(u"data");
                // With success, {"unread": 7} gives 7, and null or missing data gives 0. Data of
                // another kind, such as an array, leaves the count unchanged.
                if (data.isObject() || data.isNull() || data.isUndefined())
                    unreadNotificationCount =
                        static_cast<int>(ApiRead::wholeNumber(data.toObject().value(u"unread")).value_or(0));
            }
            deliver(unreadNotificationCount);
        });
    });
}

// Applies the operator's stored language when it can be read. `done` carries no result and runs on
// failure too, so a profile that cannot be read does not block the console.
void ApiService::syncPlatformUserLocale(std::function<void()> done) {
    if (!hasSessionCookie()) return later(done);
    send(ApiCall::get("platform-profile").headers(false, true), this, [done](const ApiResponse& r) {
        if (!r.transportFailed && r.status < 400) {
            const auto answer = r.jsonObject();
            if (answer && ApiRead::isTrue(answer->value(u"success"))) {
                // Missing levels read as empty objects in Qt, so an answer without data or user
                // ends at the isObject() test and the language stays as it is.
                const QJsonValue user = answer->value(u"data").toObject().value(u"user");
                if (user.isObject()) {
                    if (const auto locale = ApiRead::nonEmptyText(user.toObject().value(u"locale")))
                        LocaleController::instance().setFromApiCode(*locale, true);
                }
            }
        }
        done();
    });
}
