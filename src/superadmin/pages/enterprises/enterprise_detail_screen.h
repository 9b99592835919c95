#pragma once

// One tenant's page in the console: header with status, quotas, unread
// alerts and health, the confirmed administrative actions (the permanent
// delete asks for the exact name), and its tabs. The opener learns whether
// anything changed so it can reload.

#include "app/kit/latest_request.h"
#include "superadmin/services/platform_enterprises_api.h"

#include <QHash>
#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class QStackedLayout;

// A quota's maximum as shown: below 1 falls back (1 for shops, 5 for employees).
int enterpriseQuotaMax(const QJsonValue& max, int fallback);
// used / max kept within 0..1, and whether used goes over the maximum.
double enterpriseQuotaFill(qint64 used, int max);
// The date part of a backend date or date-time; "—" when absent.
QString enterpriseShortDate(const QJsonValue& value);
// An info row's value: "—" for absent or blank.
QString enterpriseInfoValue(const QJsonValue& value);
// Whether the typed confirmation names the enterprise exactly (blanks around it ignored).
bool enterpriseDeleteNameMatches(const QString& typed, const QString& name);
// Whether an employee row counts as active: is_active absent or the number 1.
bool enterpriseEmployeeActive(const QJsonObject& employee);

class EnterpriseDetailScreen : public QWidget {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<bool> changed)>;
    // Pushes the page; `done` gets true when something was changed.
    static EnterpriseDetailScreen* open(QWidget* from, qint64 enterpriseId, Done done);

    explicit EnterpriseDetailScreen(qint64 enterpriseId, QWidget* parent = nullptr);

    void load();
    bool isLoading() const { return loading_; }
    bool changed() const { return changed_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<PlatformEnterpriseDetailResult>& detail() const { return detail_; }
    // Closes with the changed flag (the back button).
    void close(bool result);

    void runAction(const QString& action, const QString& question);
    void openEdit();
    void openEmployee(std::optional<qint64> employeeId, std::optional<QJsonObject> preview);
    // A tab or sheet wrote: the page reports a change and reloads.
    void markChanged();
    void confirmHardDelete();

private:
    QJsonObject enterprise() const { return detail_ ? detail_->enterprise : QJsonObject{}; }
    void render();
    QWidget* buildHero();
    QWidget* buildActions();
    QWidget* buildOverview();
    QWidget* buildTeam();
    void copyUuid();
    void snack(const QString& text);

    qint64 id_;
    bool loading_ = true;
    bool changed_ = false;
    bool closing_ = false;
    std::optional<QString> error_;
    std::optional<PlatformEnterpriseDetailResult> detail_;
    QLabel* title_;
    QVBoxLayout* body_;
    QWidget* edit_ = nullptr;
    QString shopsFilter_ = QStringLiteral("all");
    QHash<QString, int> tabChoice_; // the kit's tab choice, kept across reloads
    Done done_;
    LatestRequest latest_;
};
