#pragma once

// The console's health and churn page, on the kit's list: the hero with the
// average score in its figure strip, five counter tiles (risk and
// inactivity), search on Enter, risk and inactivity chips from the answer,
// the sort menu, and cards (score gauge with the avatar, risk and
// subscription pills) paged by 20 as the scroll nears the end. A card opens
// the health sheet, whose changes reload the list from page 1.

#include "app/kit/gauge_card.h"
#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class CorvantaButton;
class KitChip;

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

    // One enterprise as a row: name, unread alerts, risk and subscription pills, activity and score lines.
    static RowCard card(const QJsonObject& row);
    // Its gauge: the score out of 100 ("—" when absent) with the avatar on its edge.
    static CardGauge gauge(const QJsonObject& row);

    void load();
    bool isLoading() const { return list_->controller()->isLoading(); }
    const QList<QJsonObject>& items() const { return list_->model()->rows(); }
    QString risk() const { return list_->filterValues().value(QStringLiteral("risk")); }
    QString inactiveDays() const { return list_->filterValues().value(QStringLiteral("inactive")); }
    const QString& sort() const { return sort_; }
    // A tile's tap: sets its filter, or clears it when it already holds the value.
    void toggleRisk(const QString& value);
    void toggleInactivity(const QString& value);
    void openDetail(const QJsonObject& row);
    ListScreen<QJsonObject>* list() const { return list_; }

private:
    void toggle(const QString& key, const QString& value);
    void showStats(const QJsonObject& stats);
    void showTiles(const FilterValues& chosen);
    void showSort(const QJsonObject& options);

    ListScreen<QJsonObject>* list_ = nullptr;
    struct Tile {
        KitChip* chip;
        QString label, filter, value, stat;
    };
    QList<Tile> tiles_;
    QJsonObject stats_;
    CorvantaButton* sortButton_ = nullptr;
    QJsonObject sortOptions_;
    QString sort_ = QStringLiteral("risk");
};
