#pragma once

// The enterprise's financial report for a period and, optionally, a shop:
// the banner with the period and shop, three tabs (overview, charts,
// activity), the period presets, the filters sheet and the PDF exports.
// The charts are fetched for the same period and shop as the figures.

#include "services/api/report_chart_data.h"
#include "services/api/reports_api.h"

#include <QMap>
#include <QPointer>
#include <QWidget>
#include <optional>

class FilterChipBar;
class KitTabBar;
class LoadStateView;
class QLabel;
class QScrollArea;
class QStackedWidget;

void registerReportsScreens();

class ReportsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportsScreen(QWidget* parent = nullptr);

    static const QStringList& chartTypes();

    const ReportsFilters& filters() const { return filters_; }
    const QString& presetKey() const { return preset_; }
    const std::optional<ReportsDashboardResult>& report() const { return report_; }
    const QMap<QString, std::optional<ReportChartData>>& charts() const { return charts_; }
    bool isLoading() const { return loading_; }
    bool isChartsLoading() const { return chartsLoading_; }
    const std::optional<QString>& error() const { return error_; }
    std::optional<QString> shopLabel() const;
    void setTab(int index);
    int tab() const;

    void load();
    void applyPeriodPreset(const QString& key);
    void applyFilters(const ReportsFilters& filters);
    void openFilters();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void loadCharts(int generation, const ReportsFilters& filters);
    void openPdf();
    void showState();
    void updateHero();
    // The period chips show the preset of the period asked for.
    void showPresetOnChips();
    // The report's tabs out of date: the one in view is built again at once.
    void rebuildTabs();
    // The tab built again if it is out of date.
    void buildTab(int index);
    int sideInset() const;
    // The banner: period and shop chips, Filters and Export PDF (reportsHero*).
    QWidget* buildHero();
    // The tab's page, made under `parent` (its area's viewport).
    QWidget* buildOverview(int inset, QWidget* parent);
    QWidget* buildCharts(int inset, QWidget* parent);
    QWidget* buildActivity(int inset, QWidget* parent);

    ReportsFilters filters_;
    QString preset_ = QStringLiteral("all");
    // The filters and preset the report on screen was computed for.
    ReportsFilters shownFilters_;
    QString shownPreset_ = QStringLiteral("all");
    // What a failed reload asked for, so that Retry asks again.
    std::optional<std::pair<ReportsFilters, QString>> failedRequest_;
    std::optional<ReportsMeta> meta_;
    std::optional<ReportsDashboardResult> report_;
    QString currency_ = QStringLiteral("€");
    bool loading_ = true;
    bool chartsLoading_ = false;
    std::optional<QString> error_;
    QMap<QString, std::optional<ReportChartData>> charts_;
    QString activityFilter_ = QStringLiteral("all");
    int generation_ = 0;
    int builtWidthClass_ = -1;

    class QVBoxLayout* header_;
    QStackedWidget* root_;
    LoadStateView* loadState_;
    QWidget* page_;
    QLabel* heroPeriod_;
    QLabel* heroShop_;
    QLabel* heroBusy_;
    KitTabBar* tabs_;
    QPointer<FilterChipBar> periodChips_;
    QWidget* reloadError_;
    QLabel* reloadErrorText_;
    QStackedWidget* tabStack_;
    QScrollArea* tabAreas_[3];
    bool staleTabs_[3] = {true, true, true};
};
