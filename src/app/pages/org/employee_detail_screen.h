#pragma once

// One employee: the hero with status and role, and three tabs: overview
// (indicators, contact, pay), rights per shop (selling and stock, globally
// or shop by shop) and recent activity. Those who may manage employees edit,
// switch the account on or off (off is asked first), give a new temporary
// password (shown once; nothing else of the record changes) and deactivate.
// Texts are French in every language.
//
// Object names: employeeDetail (kit names: employeeDetailAction_edit,
// _toggle, _password, _delete), employeeDetailTabs (employeeDetailTab_overview, _rights, _activity),
// employeeRight_<shop>_<sell|stock>,
// employeeRightAll_<sell|stock>.

#include "app/kit/detail_page.h"
#include "services/api/employees_api.h"

#include <functional>
#include <optional>

class EmployeeDetailScreen : public DetailPage<EmployeeDetailResult> {
    Q_OBJECT
public:
    EmployeeDetailScreen(qint64 employeeId, std::optional<EmployeesMeta> meta);
    static void open(QWidget* from, const std::optional<EmployeesMeta>& meta, qint64 employeeId,
                     std::function<void(std::optional<bool>)> done = {});
    void showTab(int index);
    int currentTab() const;
    bool isBusy() const { return busy_; }
    void setShopRight(qint64 shopId, const QString& right, bool on);
    void setGlobalRight(const QString& right, bool on);
    void regeneratePassword(std::function<void()> finished);
    void editProfile(std::function<void()> finished);
    // Turns the account off or on at once (the employee is told by e-mail).
    void toggleActive(std::function<void()> finished);

    // The save that only asks for a new password: every other field as held.
    static EmployeeSaveFields passwordFields(const EmployeeDetailResult& detail);

private:
    static Setup setup(EmployeeDetailScreen* self, qint64 employeeId);
    void build(DetailBody& body, const EmployeeDetailResult& r);
    void rightDone(const ApiActionResult& r, const QString& successText);
    void showBusy();
    bool rightGone();
    void remove(std::function<void()> finished);
    qint64 id_;
    std::optional<EmployeesMeta> meta_;
    bool busy_ = false;
};
