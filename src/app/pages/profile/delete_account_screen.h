#pragma once

#include "app/kit/detail_page.h"
#include "services/api/account_api.h"

#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaText;
class QCheckBox;

// Deletes the signed-in employee's account, or the whole company when the
// backend's preview says so: what will be lost, two or three confirmations,
// a code e-mailed and typed in the code dialog, then the deletion. Success
// leaves the welcome screen as the only page.
//
// Object names: deleteAccountScreen (the page; the kit's names below it:
// deleteAccountScreenBack, deleteAccountScreenTitle), deleteAccountMessage,
// deleteAccountWarnings, deleteConfirmIrreversible, deleteConfirmDataLoss,
// deleteConfirmEnterpriseLoss, deleteAccountNotice, deleteAccountError,
// deleteAccountConfirm, deleteAccountCancel.
class DeleteAccountScreen : public DetailPage<AccountDeleteInfo> {
    Q_OBJECT
public:
    DeleteAccountScreen(const AccountDeleteInfo& info, const QString& email);

    static DeleteAccountScreen* open(QWidget* context, const AccountDeleteInfo& info, const QString& email);
    // How the application replaces everything by its welcome screen (set by the
    // composition root); it returns the new screen.
    using ToWelcome = std::function<QWidget*(QWidget* from)>;
    static ToWelcome& toWelcome();

    bool allRequiredChecked() const;
    bool isBusy() const { return busy_; }
    std::optional<QString> error() const { return error_; }

private:
    static Setup setup(DeleteAccountScreen* self, const AccountDeleteInfo& info);
    void build(DetailBody& body, const AccountDeleteInfo& info);
    void startDeletion();
    void refresh();
    void close();

    QString email_;
    bool busy_ = false;
    std::optional<QString> error_;
    QCheckBox* irreversible_ = nullptr;
    QCheckBox* dataLoss_ = nullptr;
    QCheckBox* enterpriseLoss_ = nullptr;
    CorvantaText* errorLabel_ = nullptr;
    CorvantaButton* confirm_ = nullptr;
    CorvantaButton* cancel_ = nullptr;
};
