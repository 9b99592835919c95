/*
 * Turns account operations into backend calls through the shared ApiService and hands typed
 * results to the done callback. The authenticator, password, session and device operations share
 * one endpoint, where an "action" member of the body names the operation. The JSON readers fill
 * gaps from the records' own defaults, and a right is granted only by an explicit value. Two flows
 * depend on order: a code for the signed-in account is checked only once the session cookie is
 * loaded, and a confirmed account deletion signs out before it reports.
 */
#include "services/api/account_api.h"

#include "core/locale/locale_controller.h"

#include <QJsonArray>
#include <QPointer>

namespace {
// Read with GET for the profile itself; posts to it are either the plain profile form
// (saveProfile) or a body with an "action" member.
const QString kProfile = QStringLiteral("profil");

// A policy flag read tolerantly; null reads as absent (its secure default),
// so a flag sent as null never switches a protection off.
bool policyFlag(const QJsonObject& json, const QString& key, bool whenAbsent) {
    // The default covers only the two gaps, absent and null. A present value decides by itself:
    // login_otp_required sent as false gives false although its default is true.
    const QJsonValue v = json.value(key);
    if (v.isUndefined() || v.isNull()) return whenAbsent;
    return ApiRead::flag(v, false);
}

// A permission value grants only as true or 1.
bool grants(const QJsonValue& v) { return ApiRead::isTrue(v) || (v.isDouble() && v.toDouble() == 1.0); }

// The code types that belong to the signed-in account. verifyOtpCode sends the session cookie for
// these and leaves it out for every other text, so a new type that needs the session must be added
// here. The match is exact, including case.
bool sessionType(const QString& type) {
    return type == u"email_change" || type == u"password_change" || type == u"account_delete";
}

// Posts one profile action with the default write options. With keepMessage false the caller gets
// no message from the backend, so a screen can tell that it has to supply its own wording. done is
// called unchecked and must not be empty.
void plainAction(const QJsonObject& body, QObject* receiver, AccountApi::ActionDone done, bool keepMessage = true) {
    ApiService::instance().actionWrite(ApiCall::post(kProfile, body), receiver,
                                       [keepMessage, done = std::move(done)](ApiActionResult r) {
                                           // Runs for success and failure alike; the error text is
                                           // left in place, so a failed action can still be
                                           // explained.
                                           if (!keepMessage) r.message.reset();
                                           done(std::move(r));
                                       });
}
} // namespace

// ---------------------------------------------------------------- records

SecurityPolicy SecurityPolicy::fromJson(const std::optional<QJsonObject>& json) {
    // Without JSON the member initialisers are the policy. The defaults passed below repeat them,
    // so change both together, or an absent policy and an empty object would read differently.
    // Example: {"mfa_required": true} switches that flag on and leaves the other flags at their
    // defaults.
    SecurityPolicy p;
    if (!json) return p;
    p.loginOtpRequired = policyFlag(*json, QStringLiteral("login_otp_required"), true);
    p.emailChangeOtpRequired = policyFlag(*json, QStringLiteral("email_change_otp_required"), true);
    p.passwordChangeOtpRequired = policyFlag(*json, QStringLiteral("password_change_otp_required"), true);
    p.loginAlertEmail = policyFlag(*json, QStringLiteral("login_alert_email"), true);
    p.mfaAvailable = policyFlag(*json, QStringLiteral("mfa_available"), true);
    p.mfaRequired = policyFlag(*json, QStringLiteral("mfa_required"), false);
    return p;
}

// Uses the same keys as fromJson and writes each flag as a real boolean, defaults included, so
// reading the object back gives an equal policy.
QJsonObject SecurityPolicy::toJson() const {
    return {{QStringLiteral("login_otp_required"), loginOtpRequired},
            {QStringLiteral("email_change_otp_required"), emailChangeOtpRequired},
            {QStringLiteral("password_change_otp_required"), passwordChangeOtpRequired},
            {QStringLiteral("login_alert_email"), loginAlertEmail},
            {QStringLiteral("mfa_available"), mfaAvailable},
            {QStringLiteral("mfa_required"), mfaRequired}};
}

AccountDeleteInfo AccountDeleteInfo::fromJson(const std::optional<QJsonObject>& json) {
    AccountDeleteInfo info;
    if (!json || json->isEmpty()) return info;
    // The current value serves as the fallback, so the scope stays "employee" and
    // deletesEnterprise() stays false unless the answer names another scope.
    info.scope = ApiRead::textOr(*json, QStringLiteral("scope"), info.scope);
    info.enterpriseName = ApiRead::textOr(*json, QStringLiteral("enterprise_name"));
    for (const QString& w : ApiRead::textList(*json, QStringLiteral("warnings")))
        if (!w.isEmpty()) info.warnings << w;
    return info;
}

EmployeeProfileData EmployeeProfileData::fromJson(const QJsonObject& data) {
    EmployeeProfileData p;
    p.employee = ApiRead::objectOrEmpty(data, QStringLiteral("employee"));
    p.enterprise = ApiRead::objectOrEmpty(data, QStringLiteral("enterprise"));
    p.assignedShops = ApiRead::objectList(data, QStringLiteral("assigned_shops"));
    p.kpis = ApiRead::objectOrEmpty(data, QStringLiteral("kpis"));
    p.sessions = ApiRead::objectList(data, QStringLiteral("sessions"));
    p.recentSales = ApiRead::objectList(data, QStringLiteral("recent_sales"));
    p.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), p.currencySymbol);
    // An absent policy object arrives as none and becomes the default policy; the account_delete
    // preview below works the same way.
    p.securityPolicy = SecurityPolicy::fromJson(ApiRead::object(data, QStringLiteral("security_policy")));
    p.twoFactorPending = ApiRead::flag(data.value(u"two_factor_pending"));
    // A right: only the JSON value true grants it.
    p.canManageRoles = ApiRead::isTrue(data.value(u"can_manage_roles"));
    // Denied keys are left out instead of being stored as false, so a missing key means no right.
    // Example: {"a": true, "b": 1, "c": 0, "d": "1"} keeps a and b; the text "1" does not grant,
    // unlike in the tolerant flag reading.
    if (const auto perms = ApiRead::object(data, QStringLiteral("permissions"))) {
        for (auto it = perms->begin(); it != perms->end(); ++it)
            if (grants(it.value())) p.permissions.insert(it.key(), true);
    }
    p.roleSlug = ApiRead::text(data.value(u"role_slug"));
    p.devices = ApiRead::objectList(data, QStringLiteral("devices"));
    p.accountDelete = AccountDeleteInfo::fromJson(ApiRead::object(data, QStringLiteral("account_delete")));
    return p;
}

// ---------------------------------------------------------------- operations

void AccountApi::fetchProfileWithError(QObject* receiver,
                                       std::function<void(FetchResult<EmployeeProfileData>)> done) {
    ApiService::instance().envelopeFetch<FetchResult<EmployeeProfileData>>(
        ApiCall::get(kProfile),
        [](const QJsonObject& answer) { return EmployeeProfileData::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done), EnvelopeVariant::strictRead | EnvelopeVariant::signInPageText);
}

void AccountApi::saveProfile(const QJsonObject& fields, QObject* receiver,
                             std::function<void(SaveProfileResult)> done) {
    ApiService::instance().actionWrite(
        ApiCall::post(kProfile, fields).withAccept(), receiver,
        [done = std::move(done)](const ApiActionResult& r) {
            // The optional members depend on the outcome: avatar and warning can be set only on
            // success, the error only on failure, where a generic text stands in if the backend
            // gave none. A success without data is still a success, with both texts empty.
            SaveProfileResult out;
            out.success = r.success;
            if (r.success && r.data) {
                out.avatarUrl = ApiRead::text(r.data->value(u"avatar_url"));
                out.warning = ApiRead::text(r.data->value(u"warning"));
            } else if (!r.success) {
                out.error = r.error.value_or(ApiTexts::genericError());
            }
            done(std::move(out));
        },
        {.successMessage = std::nullopt, .data = ActionData::wholeAnswer});
}

void AccountApi::sendProfileOtp(const QString& type, const QString& email, QObject* receiver, ActionDone done) {
    QJsonObject body{{QStringLiteral("type"), type}};
    // The address is left out rather than sent empty, as only an e-mail change has a new one to
    // give.
    if (!email.isEmpty()) body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("locale"), LocaleController::instance().apiLocaleCode());
    ApiService::instance().actionWrite(ApiCall::post(QStringLiteral("otp-send"), body), receiver, std::move(done),
                                       {.successMessage = std::nullopt, .data = ActionData::wholeAnswer});
}

void AccountApi::verifyOtpCode(const QString& code, const QString& email, const QString& type, QObject* receiver,
                               std::function<void(std::optional<QString>)> done) {
    QJsonObject body{{QStringLiteral("type"), type}, {QStringLiteral("code"), code}};
    if (!email.isEmpty()) body.insert(QStringLiteral("email"), email);
    ApiCall call = ApiCall::post(QStringLiteral("otp-verify"), body);

    // Captures copies, because for session types it runs from the loadCookie callback, when this
    // method's parameters may be gone.
    auto sendIt = [call, receiver, done](bool withSession) {
        // The captured call is const inside the lambda, so the cookie is dropped on a copy.
        ApiCall c = call;
        if (!withSession) c.withoutCookie();
        ApiService::instance().send(c, receiver, [done](const ApiResponse& r) {
            // A failed transport and an answer that is no JSON object both count as a network
            // error, so the user is told to retry and not that the code is wrong. After that only
            // the JSON value true accepts the code; anything else is a refusal, with the backend's
            // error or the fixed invalid-code text.
            const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
            if (!answer) return done(ApiTexts::networkErrorRetry());
            if (ApiRead::isTrue(answer->value(u"success"))) return done(std::nullopt);
            done(ApiRead::text(answer->value(u"error")).value_or(invalidCodeText));
        });
    };
    if (!sessionType(type)) {
        // The password reset has no session to send.
        sendIt(false);
        return;
    }
    // The cookie has to be loaded before its presence can be tested. Without one no request goes
    // out, and the caller gets the session-expired text.
    ApiService::instance().loadCookie(receiver, [sendIt, done] {
        if (!ApiService::instance().hasSessionCookie()) return done(ApiTexts::sessionExpired());
        sendIt(true);
    });
}

void AccountApi::setupProfile2fa(QObject* receiver, std::function<void(ProfileTwoFactorSetup)> done) {
    ApiService::instance().actionWrite(
        ApiCall::post(kProfile, {{QStringLiteral("action"), QStringLiteral("setup_2fa")}}), receiver,
        [done = std::move(done)](ApiActionResult r) {
            // Data and error are never both set. A success whose answer carries no data object
            // leaves both empty, so the caller must test data before using it.
            ProfileTwoFactorSetup out;
            if (r.success) out.data = std::move(r.data);
            else out.error = std::move(r.error);
            done(std::move(out));
        },
        {.successMessage = std::nullopt, .data = ActionData::dataObject});
}

void AccountApi::confirmProfile2fa(const QString& totpCode, QObject* receiver, ActionDone done) {
    plainAction({{QStringLiteral("action"), QStringLiteral("confirm_2fa")}, {QStringLiteral("totp_code"), totpCode}},
                receiver, std::move(done));
}

void AccountApi::disableProfile2fa(const QString& totpCode, QObject* receiver, ActionDone done) {
    plainAction({{QStringLiteral("action"), QStringLiteral("disable_2fa")}, {QStringLiteral("totp_code"), totpCode}},
                receiver, std::move(done));
}

void AccountApi::changeProfilePassword(const QString& currentPassword, const QString& newPassword,
                                       const QString& confirmPassword, const QString& otpCode, QObject* receiver,
                                       ActionDone done) {
    // The code is sent even when empty, so the backend sees the member in either case. The final
    // false drops the backend's message.
    plainAction({{QStringLiteral("action"), QStringLiteral("change_password")},
                 {QStringLiteral("current_password"), currentPassword},
                 {QStringLiteral("new_password"), newPassword},
                 {QStringLiteral("confirm_password"), confirmPassword},
                 {QStringLiteral("otp_code"), otpCode}},
                receiver, std::move(done), false);
}

void AccountApi::revokeProfileSession(qint64 sessionId, QObject* receiver, ActionDone done) {
    // Drops the backend's message, whereas revoking a device keeps it.
    plainAction({{QStringLiteral("action"), QStringLiteral("revoke_session")}, {QStringLiteral("session_id"), sessionId}},
                receiver, std::move(done), false);
}

void AccountApi::revokeProfileDevice(qint64 deviceId, QObject* receiver, ActionDone done) {
    plainAction({{QStringLiteral("action"), QStringLiteral("revoke_device")}, {QStringLiteral("device_id"), deviceId}},
                receiver, std::move(done));
}

void AccountApi::deleteAccount(bool confirmIrreversible, bool confirmDataLoss, bool confirmEnterpriseLoss,
                               const QString& otpCode, QObject* receiver, ActionDone done) {
    const QJsonObject body{{QStringLiteral("otp_code"), otpCode},
                           {QStringLiteral("confirm_irreversible"), confirmIrreversible},
                           {QStringLiteral("confirm_data_loss"), confirmDataLoss},
                           {QStringLiteral("confirm_enterprise_loss"), confirmEnterpriseLoss}};
    // The sign-out must run even when the asking screen has gone meanwhile.
    ApiService& api = ApiService::instance();
    // ApiService itself is the receiver, so the answer is handled whether or not the asking screen
    // still exists. The screen is watched separately by the guard below.
    api.actionWrite(
        ApiCall::post(QStringLiteral("account-delete"), body), &api,
        [guard = QPointer<QObject>(receiver), had = receiver != nullptr, done = std::move(done)](ApiActionResult r) {
            // Holds its own copy of the result because it may run only after the sign-out. "had"
            // tells a receiver that was never given from one that has died, since the guard is
            // null in both cases: with no receiver done still runs, with a destroyed one it is
            // skipped.
            auto report = [guard, had, done, r] {
                if (had && !guard) return;
                done(r);
            };
            // A refused deletion keeps the user signed in and reports at once.
            if (!r.success) return report();
            ApiService::instance().logout(&ApiService::instance(), report);
        },
        {.successMessage = std::nullopt, .data = ActionData::wholeAnswer});
}

void AccountApi::saveEnterpriseSecurityPolicy(const SecurityPolicy& policy, QObject* receiver, ActionDone done) {
    // The policy is nested under its own key and sent whole, so the caller should start from the
    // policy it read; a flag left at its default in a fresh SecurityPolicy would be sent as that
    // default.
    ApiService::instance().actionWrite(
        ApiCall::post(QStringLiteral("parametres-entreprise"), {{QStringLiteral("security_policy"), policy.toJson()}}),
        receiver, std::move(done));
}
