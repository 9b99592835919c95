#pragma once

// What the backend computed for one shop: sales forecasts, stock rotation and
// order suggestions, on the kit's list with its page chrome (hero, figures,
// tab chips, floating Recalculate); pending suggestions are
// accepted or rejected, and the backend is asked to recalculate.
//
// Object names: aiInsightsScreen, aiInsightsTab_<tab>, and the frame's and
// list's own (aiInsights*).

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QWidget>

class KitChip;

// A row of a tab as the card shows it.
RowCard aiInsightCard(const QString& tab, const QJsonObject& item);
// Whether an item passes the search text (product, SKU, reason, model).
bool aiInsightMatches(const QJsonObject& item, const QString& text);

class AiInsightsScreen : public QWidget {
    Q_OBJECT
public:
    explicit AiInsightsScreen(QWidget* parent = nullptr);
    static void open(QWidget* from, std::function<void()> closed = {});
    QString tab() const { return tab_; }
    qint64 shopId() const { return shopId_; }
    void setTab(const QString& tab);

private:
    void refreshPage();
    void recalculate();
    void handle(const QJsonObject& suggestion);

    QString tab_ = QStringLiteral("forecasts");
    qint64 shopId_ = 0;
    bool refreshing_ = false;
    QList<QJsonObject> forecasts_, rotation_, suggestions_;
    ListScreen<QJsonObject>* list_;
    QList<QPair<QString, KitChip*>> chips_;
};
