#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class CorvOtpPinInput;
class AuthErrorBox;
class QAbstractButton;
class QLabel;
class CorvantaButton;

// Asks for a code that the backend has just e-mailed, has it checked by the
// opener's action, and closes with the accepted code. The actions report
// through their callback; `receiver` is the dialog, so an answer that comes
// after the sheet closed is dropped.
class OtpCodeDialog : public QWidget {
    Q_OBJECT
public:
    using ResendAction = std::function<void(QObject* receiver, std::function<void(bool sent)> done)>;
    // done(none) when the code is accepted, else the error text to show.
    using VerifyAction =
        std::function<void(const QString& code, QObject* receiver, std::function<void(std::optional<QString>)> done)>;

    OtpCodeDialog(const QString& title, const QString& message, const QString& sentTo, ResendAction onResend,
                  VerifyAction onVerify, CorvantaModalRoute* route, QWidget* parent = nullptr);

    // A modal sheet that a tap outside does not close; onResult gets the
    // accepted code, or none when the user cancels.
    static CorvantaModalRoute* show(QWidget* context, ResendAction onResend, VerifyAction onVerify,
                                    const QString& email, const QString& message, const QString& title,
                                    std::function<void(std::optional<QString>)> onResult);

    // The backend's e-mailed codes stay valid for ten minutes.
    static constexpr int kCodeLifetimeMinutes = 10;

    bool isBusy() const { return verifying_ || resending_; }
    CorvOtpPinInput* input() const { return input_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void submit(const QString& code);
    void resend();
    void refresh();
    void retranslate();

    ResendAction onResend_;
    VerifyAction onVerify_;
    CorvantaModalRoute* route_;
    CorvOtpPinInput* input_;
    AuthErrorBox* errorBox_;
    QWidget* verifyingRow_;
    QLabel* verifyingLabel_;
    QLabel* note_;
    CorvantaButton* resendButton_;
    CorvantaButton* cancelButton_;
    bool resending_ = false;
    bool verifying_ = false;
    bool errorFlag_ = false;
    std::optional<QString> error_;
};
