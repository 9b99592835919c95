#pragma once

#include "app/kit/latest_request.h"
#include "app/kit/row_card.h"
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
template <class Row>
class ListScreen;

// The back office of the registers: the sessions that cashiers open and
// close at the point of sale, for the current filters. A hero with the
// session revenue and counts, then Overview, History (a paged list of the
// sessions under the pinned tab bar) and By shop tabs.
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
    // The history's pages loaded so far (0 before it was first shown).
    int page() const;
    bool isLoading() const { return loading_; }
    bool isListLoading() const;
    const std::optional<CashRegisterOverviewResult>& overview() const { return overview_; }
    const QList<QJsonObject>& sessions() const;
    // The history list, once the tab has been shown.
    ListScreen<QJsonObject>* history() const { return history_; }

    // Reloads the overview, as pulling the page down does (F5 here).
    void reload() { load(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void load();
    void showHistory();
    RowCard sessionCard(const QJsonObject& session) const;
    void openFilters();
    void openPdf();
    void openSession(qint64 id);
    QString fmtMoney(const QJsonValue& value) const;
    QString fmtDate(const QJsonValue& value) const;
    QWidget* buildHero(const CashRegisterOverviewResult& overview, bool compact, double width);
    QWidget* buildOverviewTab(double width, int inset);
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
    QString currencySymbol_ = QStringLiteral("€");
    bool loading_ = true;
    std::optional<QString> error_;
    LatestRequest overviewRequest_;
    // The history reloads when next shown (the filters or the overview changed meanwhile).
    bool historyStale_ = false;
    bool rebuildPending_ = false;

    QStackedLayout* stack_;
    QWidget* spinnerPage_;
    QWidget* errorPage_;
    QWidget* contentPage_;
    QScrollArea* scroll_;
    QStackedLayout* contentStack_;
    QWidget* historyPage_;
    ListScreen<QJsonObject>* history_ = nullptr;
    QWidget* tabSlot_ = nullptr;
    QTabBar* tabs_;
};

// Installs the back office as the page of the cash-register section.
void registerCashRegisterPages();
