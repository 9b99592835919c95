#pragma once

// The tenant home's first page: quick actions, the month's revenue with the
// debts and the 7-day trend, indicator cards, the alert summary and six
// collapsible lists, all as the backend's "dashboard" answer computes them.
// One instance lives as long as the home; it loads when created, each time it
// is shown again (a sale made meanwhile counts at once) and on refresh (F5 or
// the refresh button), never on a timer. While hidden it keeps an answer and
// builds it when shown again.

#include "app/registry/app_sections.h"
#include "services/api/reports_api.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class KitScrollColumn;
class LoadStateView;
class QStackedWidget;

void registerDashboardScreens();

class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(std::function<void(AppSection)> onNavigate, QWidget* parent = nullptr);

    void refresh();
    bool isLoading() const { return loading_; }
    // A section's open flag; a key never toggled counts as open.
    bool isSectionOpen(const QString& key) const { return open_.value(key, true); }
    bool secondaryOpen() const { return secondaryOpen_; }
    const std::optional<DashboardData>& lastData() const { return last_; }

    // "Section count" texts: "3 items", "1 élément".
    static QString countLine(int count);
    // A trend bar's height: ca ÷ scale × 60, kept within 4..60.
    static double trendBarHeight(double ca, double scale);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void load();
    void showState();
    // listsNow: the list sections at once, not after the page's first paint.
    void rebuildContent(bool listsNow = false);
    void buildLists(class QVBoxLayout* col);
    QString layoutKey() const;
    int contentWidth() const;
    void go(AppSection section);
    // The action of a tile or link that opens `section` (nothing once the page is gone).
    std::function<void()> goTo(AppSection section);
    void toggleSection(const QString& key);

    std::function<void(AppSection)> onNavigate_;
    std::optional<DashboardData> last_;
    std::optional<QString> failure_; // set when the last load failed
    bool loading_ = false;
    bool shownOnce_ = false; // the first showing is served by the load the constructor starts
    int generation_ = 0;
    QHash<QString, bool> open_;
    bool secondaryOpen_ = false;
    QString builtKey_;
    QPointer<QWidget> lists_; // the column of the list sections, filled after the page's first paint

    QStackedWidget* stack_;
    LoadStateView* state_; // the skeleton while nothing is held, the error with Retry
    KitScrollColumn* scroll_;
};
