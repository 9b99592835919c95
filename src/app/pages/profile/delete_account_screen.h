#pragma once

#include "services/api/account_api.h"

#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class QCheckBox;
class QLabel;
class QPushButton;

// Deletes the signed-in employee's account, or the whole company when the
// backend's preview says so: what will be lost, two or three confirmations,
// a code e-mailed and typed in the code dialog, then the deletion. Success
// leaves the welcome screen as the only page.
class DeleteAccountScreen : public QWidget {
    Q_OBJECT
public:
    DeleteAccountScreen(const AccountDeleteInfo& info, const QString& email, QWidget* parent = nullptr);

    static DeleteAccountScreen* open(QWidget* context, const AccountDeleteInfo& info, const QString& email);
    // How the application replaces everything by its welcome screen (set by the
    // composition root); it returns the new screen.
    using ToWelcome = std::function<QWidget*(QWidget* from)>;
    static ToWelcome& toWelcome();

    bool allRequiredChecked() const;
    bool isBusy() const { return busy_; }
    std::optional<QString> error() const { return error_; }

private:
    void startDeletion();
    void refresh();
    void close();

    AccountDeleteInfo info_;
    QString email_;
    bool busy_ = false;
    std::optional<QString> error_;
    QCheckBox* irreversible_;
    QCheckBox* dataLoss_;
    QCheckBox* enterpriseLoss_ = nullptr;
    QLabel* errorLabel_;
    CorvantaButton* confirm_;
    QPushButton* cancel_;
};
