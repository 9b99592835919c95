#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class AuthErrorBox;
class CorvOtpPinInput;
class GradientButton;
class ModernAuthField;
class QAbstractButton;
class QLabel;
class QStackedWidget;

// Sets a new password without a session: the account's e-mail, the six-digit
// code e-mailed to it, then the new password entered twice.
class ForgotPasswordScreen : public QWidget {
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(std::optional<QString> email = std::nullopt, QWidget* parent = nullptr);

    // Pushes the page over `context`; onResult gets true after a successful
    // reset, false when the page was closed without one.
    static ForgotPasswordScreen* open(QWidget* context, std::optional<QString> email,
                                      std::function<void(bool)> onResult);

    int step() const { return step_; }
    bool isLoading() const { return loading_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void sendCode();
    void next();
    void reset();
    QString otpCode() const;
    void close(bool result);
    void refresh();
    void retranslate();

    int step_ = 0;
    bool loading_ = false;
    std::optional<QString> error_;
    bool pinError_ = false;
    QString verifiedCode_;
    std::function<void(bool)> onResult_;
    bool closed_ = false;

    QAbstractButton* back_;
    QLabel* recovery_;
    QList<QLabel*> stepLabels_;
    QList<QLabel*> stepCircles_;
    QList<QWidget*> stepLines_;
    class ResetIllustration* illustration_;
    QLabel* title_;
    QLabel* subtitle_;
    ModernAuthField* email_;
    CorvOtpPinInput* pin_;
    ModernAuthField* newPassword_;
    ModernAuthField* confirm_;
    QWidget* passwords_;
    AuthErrorBox* errorBox_;
    GradientButton* primary_;
    QAbstractButton* resend_;
};
