#pragma once

// The signed-in user's own account: profile, e-mail codes, authenticator,
// password, sessions and devices, account deletion, and the enterprise's
// security policy.

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The enterprise's security policy.
struct SecurityPolicy {
    bool loginOtpRequired = true;
    bool emailChangeOtpRequired = true;
    bool passwordChangeOtpRequired = true;
    bool loginAlertEmail = true;
    bool mfaAvailable = true;
    bool mfaRequired = false;

    // None gives the default policy. A flag that is absent or null keeps its
    // default; a present one is read tolerantly (true, 1, "1", "true").
    static SecurityPolicy fromJson(const std::optional<QJsonObject>& json);
    QJsonObject toJson() const;

    bool operator==(const SecurityPolicy&) const = default;
};

// What deleting the account would remove.
struct AccountDeleteInfo {
    QString scope = QStringLiteral("employee"); // "employee" or "enterprise"
    QString enterpriseName;
    QStringList warnings;

    bool deletesEnterprise() const { return scope == u"enterprise"; }
    // None or an empty object gives the default preview.
    static AccountDeleteInfo fromJson(const std::optional<QJsonObject>& json);
};

// The profile answer's "data".
struct EmployeeProfileData {
    QJsonObject employee;
    QJsonObject enterprise;
    QList<QJsonObject> assignedShops;
    QJsonObject kpis;
    QList<QJsonObject> sessions;
    QList<QJsonObject> recentSales;
    QString currencySymbol = QStringLiteral("€");
    SecurityPolicy securityPolicy;
    bool twoFactorPending = false;
    bool canManageRoles = false;
    QMap<QString, bool> permissions; // granted keys only (true or 1)
    std::optional<QString> roleSlug;
    QList<QJsonObject> devices;
    AccountDeleteInfo accountDelete;

    // Throws ApiReadError when an object or list member holds another kind of value.
    static EmployeeProfileData fromJson(const QJsonObject& data);
};

struct SaveProfileResult {
    bool success = false;
    std::optional<QString> avatarUrl;
    std::optional<QString> error;
    std::optional<QString> warning;
};

// The authenticator set-up answer. Its data holds the one-time secret
// ("secret", "otpauth_url"): it lives only in this result.
struct ProfileTwoFactorSetup {
    std::optional<QJsonObject> data;
    std::optional<QString> error;
};

class AccountApi {
public:
    using ActionDone = std::function<void(ApiActionResult)>;

    static void fetchProfileWithError(QObject* receiver, std::function<void(FetchResult<EmployeeProfileData>)> done);
    // fields as the profile form sends them ("first_name", "email", "avatar_base64", "otp_code"...).
    static void saveProfile(const QJsonObject& fields, QObject* receiver, std::function<void(SaveProfileResult)> done);
    // type: "email_change", "password_change" or "account_delete"; email: the new address of an e-mail change.
    static void sendProfileOtp(const QString& type, const QString& email, QObject* receiver, ActionDone done);
    // None when the code is accepted, else the error text. The types of the
    // signed-in account send the session; any other type ("password_reset") does not.
    static void verifyOtpCode(const QString& code, const QString& email, const QString& type, QObject* receiver,
                              std::function<void(std::optional<QString>)> done);
    static void setupProfile2fa(QObject* receiver, std::function<void(ProfileTwoFactorSetup)> done);
    static void confirmProfile2fa(const QString& totpCode, QObject* receiver, ActionDone done);
    static void disableProfile2fa(const QString& totpCode, QObject* receiver, ActionDone done);
    // otpCode is empty when no e-mail code was asked for.
    static void changeProfilePassword(const QString& currentPassword, const QString& newPassword,
                                      const QString& confirmPassword, const QString& otpCode, QObject* receiver,
                                      ActionDone done);
    static void revokeProfileSession(qint64 sessionId, QObject* receiver, ActionDone done);
    static void revokeProfileDevice(qint64 deviceId, QObject* receiver, ActionDone done);
    // Signs out when the backend confirms the deletion, before reporting.
    static void deleteAccount(bool confirmIrreversible, bool confirmDataLoss, bool confirmEnterpriseLoss,
                              const QString& otpCode, QObject* receiver, ActionDone done);
    static void saveEnterpriseSecurityPolicy(const SecurityPolicy& policy, QObject* receiver, ActionDone done);

    static inline const QString invalidCodeText = QStringLiteral("Code invalide ou expiré");
};
