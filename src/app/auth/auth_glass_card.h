#pragma once

#include "services/api/api_service.h"

#include <QString>
#include <QWidget>
#include <optional>

class AuthErrorBox;
class AuthSurface;
class CorvOtpPinInput;
class GradientButton;
class ModernAuthField;
class QAbstractButton;
class QLabel;
class QToolButton;

// The sign-in card of the welcome screen: credentials, then an e-mailed code
// and an authenticator code when the backend asks for them, each step one
// sign-in request; on acceptance it checks the session and replaces the
// navigation stack with the operator console or the tenant home.
class AuthGlassCard : public QWidget {
    Q_OBJECT
public:
    explicit AuthGlassCard(QWidget* parent = nullptr);

    enum class Step { credentials, emailCode, authenticator };
    Step step() const;
    bool isLoading() const { return loading_; }
    // Signing in or checking the new session (busyChanged says when it changes).
    bool isBusy() const { return loading_ || finishing_; }

signals:
    // The sign-in succeeded and the session checks out.
    void signedIn();
    // A sign-in request or the session check after it started (true) or ended.
    void busyChanged(bool busy);

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool validateEmail(const QString& email);
    bool validatePassword(const QString& password);
    void handleLogin();
    void resendLoginOtp();
    void verifyOtpAndLogin(const QString& code);
    void verifyTotpAndLogin(const QString& code);
    void backFromOtp();
    void finishLogin(const ApiLoginResult& result);
    void clearCodeInput();
    void focusEmailUnlessTaken();
    void setLoading(bool loading);
    void refresh();
    void retranslate();
    void buildCodeStep();
    void retranslateCodeStep();
    QString typedEmail() const;
    QString typedPassword() const;

    // State.
    bool loading_ = false;
    bool finishing_ = false; // the session check after an accepted sign-in
    bool busyShown_ = false;
    bool otpStep_ = false;
    bool totpStep_ = false;
    bool totpAfterOtp_ = false;
    bool pinError_ = false;
    std::optional<QString> emailError_;
    std::optional<QString> passwordError_;
    std::optional<QString> error_;
    std::optional<QString> otpEmail_;
    QString emailOtpCode_;
    bool obscurePassword_ = true;
    bool shownOnce_ = false;
    bool activatedOnce_ = false;
    bool userMovedFocus_ = false; // a click, Tab or shortcut moved the focus since the card was shown
    Step shownStep_ = Step::credentials;

    // Controls.
    AuthSurface* surface_;
    QToolButton* back_;
    QLabel* stepIcon_;
    QLabel* title_;
    QLabel* subtitle_;
    QWidget* credentials_;
    ModernAuthField* email_;
    ModernAuthField* password_;
    QAbstractButton* forgot_;
    // The code steps, built on the first one (buildCodeStep).
    QWidget* codeStep_ = nullptr;
    QWidget* otpInfo_ = nullptr;
    QLabel* otpInfoTitle_ = nullptr;
    QLabel* otpInfoEmail_ = nullptr;
    QLabel* otpInfoHint_ = nullptr;
    QWidget* totpInfo_ = nullptr;
    QLabel* totpInfoText_ = nullptr;
    CorvOtpPinInput* pin_ = nullptr;
    QAbstractButton* resend_ = nullptr;
    AuthErrorBox* errorBox_;
    GradientButton* submit_;
    class QSpacerItem* gapResend_ = nullptr;
    class QSpacerItem* gapError_;
    class QSpacerItem* gapSubmit_;
};
