#pragma once

// Employees: the paged list with its counters and filter choices, one
// employee's detail, the employee charts, the employee writes (with shop
// assignment, invitation and password regeneration), the two rights
// patches, and the employees report address.

#include "services/api/api_page.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct EmployeesFilters {
    QString q; // sent as held
    QString status = QStringLiteral("all"); // "active", "inactive"
    qint64 roleId = 0;
    qint64 shopId = 0;

    ApiQuery toQuery() const;
};

struct EmployeesStats {
    qint64 total = 0;
    qint64 active = 0;
    qint64 inactive = 0;
    qint64 rolesCount = 0;

    static EmployeesStats fromJson(const QJsonObject& json);
};

struct EmployeesMeta {
    QList<QJsonObject> roles;
    QList<QJsonObject> shops;

    static EmployeesMeta fromJson(const QJsonObject& json);
};

struct EmployeesListResult {
    QList<QJsonObject> employees;
    EmployeesStats stats;
    ApiPage pagination;
    QList<QJsonObject> pdfTypes;
    std::optional<EmployeesMeta> meta;

    static EmployeesListResult fromJson(const QJsonObject& data);
};

struct EmployeeDetailKpis {
    double sales = 0;
    qint64 salesCount = 0;
    double commissions = 0;
    double hours = 0;

    static EmployeeDetailKpis fromJson(const QJsonObject& json);
};

struct EmployeeDetailResult {
    QString currencySymbol = QStringLiteral("€");
    QJsonObject employee;
    EmployeeDetailKpis kpis;
    QList<QJsonObject> recentSales;
    QList<QJsonObject> recentCommissions;
    QList<QJsonObject> recentTimes;
    QList<QJsonObject> assignedShops; // one per shop the employee may work in, with its rights

    static EmployeeDetailResult fromJson(const QJsonObject& data);
};

// The employee form's fields. Flags travel as 1 and 0.
struct EmployeeSaveFields {
    std::optional<qint64> id; // none or below 1: a new employee
    QString firstName;
    QString lastName;
    QString email;
    QString phone;
    std::optional<qint64> roleId;
    QList<qint64> assignedShopIds;
    bool canManageStock = false;
    bool canSell = false;
    bool isActive = true;
    bool notifyEmail = false;
    bool regeneratePassword = false; // sent only when updating
    bool assignShops = true;         // false with an empty list withdraws every assignment
    QString avatarUrl;
    double commissionRate = 0;
    std::optional<qint64> defaultShopId;
    QString hireDate; // "yyyy-MM-dd"
    QString pinCode;
    double salary = 0;

    QJsonObject toJson() const;
};

class EmployeesApi {
public:
    using ActionDone = std::function<void(ApiActionResult)>;
    static constexpr int perPage = 12;

    static void fetchEmployeesListWithError(const EmployeesFilters& filters, int page, bool withMeta,
                                            QObject* receiver,
                                            std::function<void(FetchResult<EmployeesListResult>)> done);
    static void fetchEmployeeDetailWithError(qint64 id, QObject* receiver,
                                             std::function<void(FetchResult<EmployeeDetailResult>)> done);
    // type: "roles", "shops", "sales", "commissions".
    static void fetchEmployeesChart(const QString& type, QObject* receiver,
                                    std::function<void(std::optional<ReportChartData>)> done);
    // The result's data is the answer's "data" ("email_sent", "temp_password",
    // "message", "email_error"): a temporary password lives only there.
    static void saveEmployee(const EmployeeSaveFields& fields, QObject* receiver, ActionDone done);
    static void deleteEmployee(qint64 id, QObject* receiver, ActionDone done);
    static void toggleEmployeeActive(qint64 id, bool active, QObject* receiver, ActionDone done);
    static void patchEmployeeShopAccess(qint64 id, qint64 shopId, std::optional<bool> canSell,
                                        std::optional<bool> canManageStock, QObject* receiver, ActionDone done);
    static void patchEmployeeRightsGlobal(qint64 id, std::optional<bool> canSell, std::optional<bool> canManageStock,
                                          QObject* receiver, ActionDone done);
    // The document needs the session: download it with ApiService::fetchAuthenticatedBytes.
    static QString employeesPdfUrl(const QString& type);
};
