#pragma once

// The Employees section: the team 12 a page with four counters, search on
// Enter, status chips and a status/role/shop filter sheet, "New" and the
// active toggle for those who may manage employees (a deactivation asks
// first; a refused toggle says why), the PDF exports and a charts tab. A card
// opens the employee's detail.
//
// Object names: employees (the page), employeesTabs, employeesTab_list,
// employeesTab_analytics, employeesPages, employeesList... (framework list),
// employeesPdf, employeesCharts (built when first chosen), employeesChart_<type>.

#include "services/api/employees_api.h"

#include <QHash>
#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>

class KitBarChart;
class ListScreenBase;
class KitTabBar;
class QStackedWidget;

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
    void showTab(int index);
    int currentTab() const;
    // First name and last name, trimmed.
    static QString displayName(const QJsonObject& employee);
    static bool isActive(const QJsonObject& employee); // 1 or true

private:
    std::shared_ptr<EmployeesListState> state_;
    ListScreenBase* list_ = nullptr;
    void buildCharts();
    void showChart(const QString& type);
    KitTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QHash<QString, KitBarChart*> charts_;      // built with the analytics page
    QHash<QString, std::optional<ReportChartData>> chartData_; // the latest answers, kept for that page
    int chartsGeneration_ = 0;
};
