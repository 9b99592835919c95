#pragma once

// The Employees section: the team 12 a page with four counters, search on
// Enter, status chips and a status/role/shop filter sheet, "New" and the
// active toggle for those who may manage employees (a deactivation asks
// first; a refused toggle says why), the PDF exports and a charts tab. A card
// opens the employee's detail.
//
// Object names: employees (the page), employeesTabs, employeesList...
// (framework list), employeesPdf, employeesChart_<type>.

#include "services/api/employees_api.h"

#include <QHash>
#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>

class KitBarChart;
class ListScreenBase;
class QTabBar;

struct EmployeesListState {
    std::optional<EmployeesMeta> meta;
    QList<QJsonObject> pdfTypes;
    qint64 total = 0;
};

class EmployeesScreen : public QWidget {
    Q_OBJECT
public:
    explicit EmployeesScreen(QWidget* parent = nullptr);
    ListScreenBase* list() const { return list_; }
    void toggleActive(const QJsonObject& employee);
    void loadCharts();
    // First name and last name, trimmed.
    static QString displayName(const QJsonObject& employee);
    static bool isActive(const QJsonObject& employee); // 1 or true

private:
    std::shared_ptr<EmployeesListState> state_;
    ListScreenBase* list_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QHash<QString, KitBarChart*> charts_;
    int chartsGeneration_ = 0;
};
