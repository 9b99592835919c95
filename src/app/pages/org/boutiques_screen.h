#pragma once

// The Shops section: the enterprise's shops and warehouses, 12 a page, with
// four counters, search on Enter, status chips and a status/type filter
// sheet, "set as default" on each card, the PDF exports, and a second tab
// of four per-shop bar charts over the last 30 days. A card opens the shop's
// detail; the list reloads when the detail or the form saved something.
//
// Object names: boutiques (the page), boutiquesTabs, boutiquesTab_list,
// boutiquesTab_analytics, boutiquesPages, shops*
// (the framework list: shopsList, shopsSearch, shopsCreate...), shopsPdf,
// boutiquesCharts, boutiquesChart_<type>, boutiquesChartsRefresh.

#include "services/api/shops_api.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class KitBarChart;
class ListScreenBase;
class QStackedWidget;
class KitTabBar;

struct BoutiquesListState {
    std::optional<ShopsMeta> meta; // kept once an answer carried it
    QList<QJsonObject> pdfTypes;
    qint64 total = 0;
};

class BoutiquesScreen : public QWidget {
    Q_OBJECT
public:
    explicit BoutiquesScreen(QWidget* parent = nullptr);

    static const QStringList& chartTypes();
    ListScreenBase* list() const { return list_; }
    const BoutiquesListState& state() const { return *state_; }
    void loadCharts();
    void openPdf();
    void setDefault(qint64 shopId);
    void showTab(int index);
    int currentTab() const;
    // A shop card's width over its height in the grid, by the page's width.
    static double cardAspectFor(int width) { return width >= 1280 ? 1.55 : 1.35; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::shared_ptr<BoutiquesListState> state_;
    ListScreenBase* list_ = nullptr;
    KitTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    void buildCharts();
    void showChart(const QString& type);
    QHash<QString, KitBarChart*> charts_;      // built with the analytics page
    QHash<QString, std::optional<ReportChartData>> chartData_; // the latest answers, kept for that page
    int chartsGeneration_ = 0;
};

void registerOrgScreens();
