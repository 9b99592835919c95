#pragma once

// One tenant's page in the console, on the kit's detail page: the hero with
// status, unread alerts and health, the quotas, the confirmed administrative
// actions (the permanent delete asks for the exact name), and six tabs built
// when first chosen (overview, shops, team, billing, alerts, security). A
// failed read shows its error with Retry. The opener learns whether anything
// changed so it can reload.

#include "app/kit/detail_page.h"
#include "superadmin/services/platform_enterprises_api.h"

#include <QJsonObject>
#include <functional>
#include <optional>

// A quota's maximum as shown: below 1 falls back (1 for shops, 5 for employees).
int enterpriseQuotaMax(const QJsonValue& max, int fallback);
// used / max kept within 0..1, and whether used goes over the maximum.
double enterpriseQuotaFill(qint64 used, int max);
// An info row's value: "—" for absent or blank.
QString enterpriseInfoValue(const QJsonValue& value);
// Whether the typed confirmation names the enterprise exactly (blanks around it ignored).
bool enterpriseDeleteNameMatches(const QString& typed, const QString& name);
// Whether an employee row counts as active: is_active absent or the number 1.
bool enterpriseEmployeeActive(const QJsonObject& employee);

class EnterpriseDetailScreen : public DetailPage<PlatformEnterpriseDetailResult> {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<bool> changed)>;
    // Pushes the page; `done` gets true when something was changed.
    static EnterpriseDetailScreen* open(QWidget* from, qint64 enterpriseId, Done done);

    explicit EnterpriseDetailScreen(qint64 enterpriseId, QWidget* parent = nullptr);

    void load() { reload(); }
    bool changed() const { return result().value_or(false); }
    const std::optional<PlatformEnterpriseDetailResult>& detail() const { return record(); }
    // Closes with the changed flag (the back button).
    void close(bool result);

    // Asks `question`, then sends the enterprise action; one at a time.
    void confirmAction(const QString& action, const QString& question);
    void openEdit(std::function<void()> closed = {});
    void openEmployee(std::optional<qint64> employeeId, std::optional<QJsonObject> preview);
    // A tab or sheet wrote: the page reports a change and reloads.
    void recordChanged();
    void confirmHardDelete();

private:
    static Setup setupFor(qint64 enterpriseId);
    QJsonObject enterprise() const { return record() ? record()->enterprise : QJsonObject{}; }
    void buildPage(DetailBody& body, const PlatformEnterpriseDetailResult& d);
    QWidget* buildQuotas(const QJsonObject& e);
    QWidget* buildActions(const QJsonObject& e);
    void buildOverview(DetailBody& body, const QJsonObject& e);
    void buildTeam(DetailBody& body, const PlatformEnterpriseDetailResult& d);
    void copyUuid();

    qint64 id_;
    bool closing_ = false;
    bool acting_ = false;
    QString shopsFilter_ = QStringLiteral("all");
};
