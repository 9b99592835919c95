#pragma once

// The console's tenant list: four counters, a search sent on Enter, status and
// sector chips from the answer, cards paged by 20 as the scroll nears the end,
// and the detail page, after which a change reloads from page 1.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

class EnterprisesScreen : public QWidget {
    Q_OBJECT
public:
    explicit EnterprisesScreen(QWidget* parent = nullptr);

    // One tenant as a row: logo or initial, status pill, unread alerts, plan and counts.
    static RowCard card(const QJsonObject& item);

    void load();
    bool isLoading() const { return list_->controller()->isLoading(); }
    const QList<QJsonObject>& items() const { return list_->model()->rows(); }
    ListScreen<QJsonObject>* list() const { return list_; }

private:
    void showStats(const QJsonObject& stats);
    void openDetail(const QJsonObject& item);

    ListScreen<QJsonObject>* list_ = nullptr;
    QList<QLabel*> statValues_;
};
