#pragma once

// The console's view of the tenants: the enterprise list and detail with its
// administrative actions, health and churn scores, and a tenant's employees.

#include "services/api/account_api.h"
#include "superadmin/services/platform_api_client.h"

using PlatformEnterprisesListResult = PlatformListResult;
using PlatformHealthListResult = PlatformListResult;

struct PlatformEnterpriseDetailResult {
    QJsonObject enterprise;
    QList<QJsonObject> shops;
    QJsonObject shopStats;
    QList<QJsonObject> employees, subscriptions, payments, invoices, alerts;
    QJsonObject meta;
    static PlatformEnterpriseDetailResult fromJson(const QJsonObject& data);
};

struct PlatformHealthDetailResult {
    QJsonObject enterprise;
    QList<QJsonObject> history, alerts;
    QJsonObject metrics;
    QList<QJsonObject> riskFactors, insights;
    static PlatformHealthDetailResult fromJson(const QJsonObject& data);
};

// One tenant employee with the choices of the employee form; either may be none.
struct PlatformEnterpriseEmployeeDetail {
    std::optional<QJsonObject> employee;
    std::optional<QJsonObject> meta;
    static PlatformEnterpriseEmployeeDetail fromJson(const QJsonObject& data);
};

struct PlatformEnterprisesQuery {
    int page = 1;
    int perPage = 20; // the list pages by 20, the global search asks for 8
    QString q, status, sector;
};

class PlatformEnterprisesApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-enterprises.php");
    static PlatformEnterprisesApi& instance();
    static QString uri(const ApiQuery& query = {}) { return platformUri(path, query); }
    static ApiQuery listQuery(const PlatformEnterprisesQuery& q);

    void fetchList(const PlatformEnterprisesQuery& query, QObject* receiver,
                   std::function<void(PlatformRead<PlatformEnterprisesListResult>)> done);
    void fetchDetail(qint64 enterpriseId, QObject* receiver,
                     std::function<void(PlatformRead<PlatformEnterpriseDetailResult>)> done);
    // Actions: activate, suspend, soft_delete, restore, hard_delete (confirm_name), update,
    // update_security, shop_set_active, shop_set_maintenance, shop_set_default (shop_id...).
    void postAction(const QString& action, qint64 enterpriseId, const QJsonObject& fields, QObject* receiver,
                    PlatformActionDone done);
    void saveSecurityPolicy(qint64 enterpriseId, const SecurityPolicy& policy, QObject* receiver,
                            PlatformActionDone done);

private:
    PlatformEnterprisesApi() = default;
};

struct PlatformHealthQuery {
    int page = 1;
    QString q, risk, inactiveDays, sort;
};

class PlatformHealthApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-enterprise-health.php");
    static PlatformHealthApi& instance();

    void fetchList(const PlatformHealthQuery& query, QObject* receiver,
                   std::function<void(PlatformRead<PlatformHealthListResult>)> done);
    void fetchDetail(qint64 enterpriseId, QObject* receiver,
                     std::function<void(PlatformRead<PlatformHealthDetailResult>)> done);
    void createChurnAlert(qint64 enterpriseId, const QString& alertType, const QString& severity, QObject* receiver,
                          PlatformActionDone done);
    void markAlertRead(qint64 alertId, QObject* receiver, PlatformActionDone done);

private:
    PlatformHealthApi() = default;
};

class PlatformEnterpriseEmployeesApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-enterprise-employees.php");
    static PlatformEnterpriseEmployeesApi& instance();

    void fetchDetail(qint64 employeeId, qint64 enterpriseId, QObject* receiver,
                     std::function<void(PlatformRead<PlatformEnterpriseEmployeeDetail>)> done);
    // create, update, set_password (notify_email, password), notify_email (title, message).
    // The result's data is the answer's "data" when it is an object (it may carry temp_password).
    void postAction(const QString& action, std::optional<qint64> employeeId, qint64 enterpriseId,
                    const QJsonObject& payload, QObject* receiver, PlatformActionDone done);

private:
    PlatformEnterpriseEmployeesApi() = default;
};
