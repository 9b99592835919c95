#pragma once

#include "services/api/cash_register_api.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QTabBar;

// The back office of the registers: the sessions that cashiers open and
// close at the point of sale, for the current filters. A hero with the
// session revenue and counts, then Overview, History and By shop tabs.
// Every figure comes from the backend; the page only formats them.
class CashRegisterScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { overviewTab = 0, historyTab = 1, shopsTab = 2 };

    // onOpenPos switches the home to the point of sale.
    explicit CashRegisterScreen(std::function<void()> onOpenPos, QWidget* parent = nullptr);

    int currentTab() const;
    void setCurrentTab(int index);
    const CashRegisterFilters& filters() const { return filters_; }
    int page() const { return page_; }
    int pageCount() const;
    bool isLoading() const { return loading_; }
    bool isListLoading() const { return listLoading_; }
    const std::optional<CashRegisterOverviewResult>& overview() const { return overview_; }
    const QList<QJsonObject>& sessions() const { return items_; }

    // Reloads the overview, as pulling the page down does (F5 here).
    void reload() { load(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void load();
    void loadList(bool reset = false);
    void openFilters();
    void openPdf();
    void openSession(qint64 id);
    QString fmtMoney(const QJsonValue& value) const;
    QString fmtDate(const QJsonValue& value) const;
    QWidget* buildHero(const CashRegisterOverviewResult& overview, bool compact, double width);
    QWidget* buildOverviewTab(double width, int inset);
    QWidget* buildHistoryTab(double width, int inset);
    QWidget* buildShopsTab(double width, int inset);
    void onTabChanged();
    void scheduleRebuild();
    void rebuild();
    void placeTabBar();
    double layoutWidth() const;

    std::function<void()> onOpenPos_;
    CashRegisterFilters filters_;
    std::optional<CashRegisterOverviewResult> overview_;
    std::optional<ReportsMeta> meta_;
    QList<QJsonObject> items_;
    QJsonObject pagination_;
    QString currencySymbol_ = QStringLiteral("€");
    bool loading_ = true;
    bool listLoading_ = false;
    std::optional<QString> error_;
    int page_ = 1;
    // Only the latest request of each kind is applied.
    quint64 overviewGeneration_ = 0;
    quint64 listGeneration_ = 0;
    bool rebuildPending_ = false;

    QStackedLayout* stack_;
    QWidget* spinnerPage_;
    QWidget* errorPage_;
    QWidget* contentPage_;
    QScrollArea* scroll_;
    QWidget* tabSlot_ = nullptr;
    QTabBar* tabs_;
};

// Installs the back office as the page of the cash-register section.
void registerCashRegisterPages();
