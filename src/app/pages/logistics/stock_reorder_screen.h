#pragma once

// Replenishment: the backend's reorder suggestions for one shop and status,
// filtered here by source, urgency and text, each opening a sheet that
// accepts (a transfer or a draft order) or rejects it, and the recalculation.
#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <optional>

class CorvantaModalRoute;
class KitChip;

class StockReorderScreen : public QWidget {
    Q_OBJECT
public:
    explicit StockReorderScreen(QWidget* parent = nullptr);

    // "urgent" (any case), a priority of 100 or more, or a stock of 0 or
    // less (none counts as none: urgent) makes a suggestion urgent.
    static bool isUrgent(const QJsonObject& suggestion);
    static double suggestedQuantity(const QJsonObject& suggestion);
    static QList<QJsonObject> filter(const QList<QJsonObject>& items, const QString& source, const QString& urgency,
                                     const QString& query);
    // "Coût estimé": the symbol, a space, cost × quantity as "#,##0.00" in fr_FR; empty without a cost.
    static QString estimatedCost(const QJsonObject& suggestion, const QString& currency);
    // The badge of the suggested quantity: "+" and "#,##0" in fr_FR.
    static QString quantityBadge(const QJsonObject& suggestion);

    void load();
    void refreshSuggestions();
    void openDetail(const QJsonObject& suggestion);
    void accept(const QJsonObject& suggestion, CorvantaModalRoute* sheet = nullptr);
    void reject(const QJsonObject& suggestion, CorvantaModalRoute* sheet = nullptr);
    bool isBusy() const { return busy_; }
    qint64 shopId() const { return shopId_; }
    ListScreen<QJsonObject>* page() const { return list_; }
    ListScreen<QJsonObject>* list() const { return list_; }

private:
    void refresh();
    void act(const QString& action, const QJsonObject& suggestion, CorvantaModalRoute* sheet);
    bool busy_ = false;
    QString status_ = QStringLiteral("pending");
    QString source_ = QStringLiteral("all");
    QString urgency_ = QStringLiteral("all");
    qint64 shopId_ = 0;
    QString currency_ = QStringLiteral("€");
    ListScreen<QJsonObject>* list_;
    QList<QPair<QString, KitChip*>> statusChips_;
    QList<QPair<QString, KitChip*>> sourceChips_;
    KitChip* urgentChip_;
};
