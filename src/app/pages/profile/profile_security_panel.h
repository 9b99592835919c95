#pragma once

#include "services/api/account_api.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>

class CorvantaModalRoute;
class QStackedWidget;

// The rule of the change-e-mail sheet: one "@", no white space, something
// before it, and after it a dot with something on each side.
bool changeEmailLooksValid(const QString& text);

// The security tab of the profile: the company's policy, the e-mail and
// password changes (behind an e-mailed code when the policy asks for one),
// the password reset, the authenticator (set-up with its QR code, inline
// confirmation, disabling) and the account deletion. Every successful change
// asks the profile to reload.
class ProfileSecurityPanel : public QWidget {
    Q_OBJECT
public:
    ProfileSecurityPanel(const QJsonObject& employee, const SecurityPolicy& policy, bool twoFactorPending,
                         const AccountDeleteInfo& deleteInfo, std::function<void()> onChanged, QWidget* parent = nullptr);

    // "two_factor_enabled" read as any flag of the backend: 1, "1", true, "true".
    static bool twoFactorOn(const QJsonObject& employee);
    bool isBusy() const { return busy_; }
    bool flowRunning() const { return flowRunning_; }

    void changeEmailFlow();
    void changePassword();
    void setup2fa();
    void confirm2fa(const QString& code);
    void disable2fa();

    // The sheets, opened by the flows above (public for their tests).
    static CorvantaModalRoute* openMfaSetupSheet(QWidget* context, const QString& keyUri, const QString& secret,
                                                 std::function<void(std::optional<bool>)> done);
    static CorvantaModalRoute* openTotpConfirmSheet(QWidget* context, const QString& title, const QString& message,
                                                    std::function<void(std::optional<QString>)> done);

private:
    void build();
    void setBusy(bool busy);
    void passwordForm(const QString& code);
    void endFlow() { flowRunning_ = false; }
    QString email() const;

    QJsonObject employee_;
    SecurityPolicy policy_;
    bool pending_;
    AccountDeleteInfo deleteInfo_;
    std::function<void()> onChanged_;
    bool busy_ = false;
    bool flowRunning_ = false;
    QStackedWidget* stack_ = nullptr;
};
