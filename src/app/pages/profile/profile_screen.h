#pragma once

// The signed-in employee's own account, the page of the Profile section:
// hero, companion-app card, indicators, the five tabs (personal details with
// their save bar, work, security, sessions, devices), shortcuts and the
// account deletion. Loads "/api/profil.php"; a failed load shows its error
// with Retry, never the older profile.

#include "app/kit/detail_page.h"
#include "app/registry/app_sections.h"
#include "services/api/account_api.h"

#include <QJsonValue>
#include <functional>

class QLineEdit;
class QStackedWidget;

class ProfileScreen : public DetailPage<EmployeeProfileData> {
    Q_OBJECT
public:
    ProfileScreen(std::function<void(AppSection)> navigate, std::function<void()> logout, QWidget* parent = nullptr);

    int currentTab() const { return tab_; }
    void selectTab(int index);
    void saveProfile();
    void pickAvatar();
    bool isSaving() const { return saving_; }
    std::optional<QString> saveMessage() const { return saveMessage_; }
    bool saveSucceeded() const { return saveSucceeded_; }

    // "dd/MM/yyyy" of a backend date; "—" when missing, the text unchanged when it is no date.
    static QString fmtDate(const QJsonValue& value);

protected:
    // Texts are laid out with the record: a new language builds the page again.
    void changeEvent(QEvent* e) override;

private:
    static Setup setup(ProfileScreen* self);
    void build(DetailBody& body, const EmployeeProfileData& profile);
    QWidget* hero(const EmployeeProfileData& p);
    QWidget* personalTab(const EmployeeProfileData& p);
    QWidget* workTab(const EmployeeProfileData& p);
    QWidget* sessionsTab(const EmployeeProfileData& p);
    QWidget* devicesTab(const EmployeeProfileData& p);
    QWidget* shortcuts();
    QWidget* sensitiveCard(const EmployeeProfileData& p);
    void revoke(bool device, qint64 id, QWidget* button);
    // Revokes these sessions one after the other, then reloads once.
    void revokeSessions(QList<qint64> ids, int revoked);
    void refreshSaveBar();
    void sendSave(const std::optional<QString>& code);

    std::function<void(AppSection)> navigate_;
    std::function<void()> logout_;
    int tab_ = 0;
    bool fresh_ = false;
    bool keepEdits_ = false; // the next build follows a load: the fields take the loaded values
    bool saving_ = false;
    bool saveSucceeded_ = false;
    std::optional<QString> saveMessage_;
    std::optional<QString> pendingAvatar_;
    QString first_, last_, email_, phone_;
    QStackedWidget* tabs_ = nullptr;
    QList<QWidget*> tabButtons_;
    class QLabel* saveLabel_ = nullptr;
    class CorvantaButton* saveButton_ = nullptr;
    class PictureBox* avatar_ = nullptr;
    class QLabel* heroName_ = nullptr;
};

// Installs the Profile section. toWelcome replaces everything by the welcome
// screen and returns it (after an account deletion).
void registerProfileScreens(std::function<QWidget*(QWidget* from)> toWelcome);
