#pragma once

// Creates or edits one employee of a tenant from the console: identity, role,
// shops and rights, a temporary or typed password and e-mails. A detail that
// cannot be loaded shows its error with "Réessayer" and offers no save, so
// salary, commission, hire date and default shop are never written back as
// blanks; the PIN code is neither read nor sent.

#include "services/api/api_action_result.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// "12,5" → 12.5; what does not read gives 0.
double enterpriseEmployeeDecimal(const QString& text);
// Flags read tolerantly: 1, "1", true, "true" are on.
bool enterpriseEmployeeFlag(const QJsonValue& value, bool absent);

class PlatformEnterpriseEmployeeSheet : public QWidget {
    Q_OBJECT
public:
    static void open(QWidget* from, std::optional<qint64> employeeId, qint64 enterpriseId, const QString& enterpriseName,
                     const QJsonObject& meta, std::function<void()> changed, std::optional<QJsonObject> preview,
                     std::function<void(std::optional<bool>)> done);

    PlatformEnterpriseEmployeeSheet(std::optional<qint64> employeeId, qint64 enterpriseId, const QString& enterpriseName,
                                    const QJsonObject& meta, std::function<void()> changed, std::optional<QJsonObject> preview,
                                    CorvantaModalRoute* route, QWidget* parent = nullptr);

    void load();
    QJsonObject payload() const;
    void save();
    void setPasswordAndEmail();
    bool isLoading() const { return loading_; }
    bool isSaving() const { return saving_; }
    std::optional<QString> error() const { return error_; }

private:
    bool editing() const { return employeeId_.has_value(); }
    void applyEmployee(const QJsonObject& e);
    void render();
    void showResult(const ApiActionResult& r);
    void sendCustomEmail();

    std::optional<qint64> employeeId_;
    qint64 enterpriseId_;
    QString enterpriseName_;
    std::function<void()> changed_;
    std::optional<QJsonObject> preview_;
    CorvantaModalRoute* route_;
    QList<QJsonObject> roles_, shops_;
    QString first_, last_, email_, phone_, salary_, commission_, hireDate_;
    QList<qint64> assigned_;
    qint64 roleId_ = 0, defaultShopId_ = 0;
    bool supportLeavesStanding_ = false; // support: the role and the activity stay as they are
    bool active_ = true, canSell_ = true, canManageStock_ = false, assignShops_ = true, notify_ = true, regenerate_ = false;
    bool loading_ = true, saving_ = false, loadFailed_ = false;
    std::optional<QString> error_;
    QVBoxLayout* body_;
    QLineEdit *firstField_ = nullptr, *lastField_ = nullptr, *emailField_ = nullptr, *phoneField_ = nullptr, *passwordField_ = nullptr;
    QList<QPushButton*> actionButtons_;
};
