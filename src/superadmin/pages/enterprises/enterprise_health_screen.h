#pragma once

// The console's health and churn page: average score, five counter tiles
// (risk and inactivity), search on Enter, risk and inactivity chips, the sort
// menu, and cards paged by 20 as the scroll nears the end. A card opens the
// health sheet, whose changes reload the list from page 1.

#include "app/kit/latest_request.h"
#include "superadmin/services/platform_enterprises_api.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class FilterChipBar;
class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// "Score 64%" when calculated, else "Score non calculé".
QString enterpriseHealthScoreLine(const QJsonObject& row);
// activity_label, else "Activité non suivie" without days_inactive, else "<n> j inactif".
QString enterpriseHealthActivityLine(const QJsonObject& row);
// The score scale's colour.
QRgb enterpriseHealthScoreColor(double score);

class EnterpriseHealthScreen : public QWidget {
    Q_OBJECT
public:
    explicit EnterpriseHealthScreen(QWidget* parent = nullptr);

    void load();
    void onScroll();
    bool isLoading() const { return loading_; }
    int page() const { return page_; }
    const QList<QJsonObject>& items() const { return items_; }
    const QString& risk() const { return risk_; }
    const QString& inactiveDays() const { return inactive_; }
    // A tile's tap: sets its filter, or clears it when it already holds the value.
    void toggleRisk(const QString& value);
    void toggleInactivity(const QString& value);
    void openDetail(const QJsonObject& row);

private:
    void loadMore();
    void render();
    int totalPages() const;
    PlatformHealthQuery query(int page) const;

    QLineEdit* search_;
    QScrollArea* scroll_;
    QWidget* pillHolder_;
    QHBoxLayout* tiles_;
    FilterChipBar* riskChips_;
    FilterChipBar* inactiveChips_;
    QToolButton* sortButton_;
    QVBoxLayout* body_;
    QList<QJsonObject> items_;
    QJsonObject stats_, pagination_, filters_;
    QJsonObject chipOptions_; // the options the chip rows were last built from
    QString risk_, inactive_, sort_ = QStringLiteral("risk");
    bool loading_ = true, loadingMore_ = false;
    std::optional<QString> error_;
    int page_ = 1;
    LatestRequest latest_;
};
