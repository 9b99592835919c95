#pragma once

// The plans' values as the screen, its detail and the plan form show them.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <memory>
#include <optional>

class KitChip;

// The card's price: "Gratuit" for 0, else no decimals and " €".
QString billingPlanCardPrice(const QJsonObject& plan, bool yearly);
// The line under the first four features: "+3 fonctionnalités", or empty.
QString billingPlanMoreFeatures(const QJsonObject& plan);
// The "≈" line of the yearly cycle, or empty.
QString billingPlanPerMonthLine(const QJsonObject& plan);
bool billingPlanActive(const QJsonObject& plan);
// The header gradient stops of a plan by its slug (grey when inactive).
QString billingPlanGradient(const QString& slug, bool inactive);
// The first colour of that gradient, for the plan's card.
QRgb billingPlanAccent(const QString& slug, bool inactive);

// The catalogue of plans on the kit's list: the price of the chosen cycle,
// quotas, usage and first features on each card; cycle and "include
// inactive" chips; a detail sheet; create, edit, switch on or off, duplicate
// and delete (asked first). A card action acts on the plan of the card pressed.
class PlatformSubscriptionPlansScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformSubscriptionPlansScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    static RowCard card(const QJsonObject& plan, bool yearly, bool superAdmin);
    bool yearly() const { return yearly_; }
    void setYearly(bool yearly);
    void setIncludeInactive(bool on);
    // The card actions, by the plan's id.
    void toggleActive(qint64 id);
    void duplicate(qint64 id);
    void remove(qint64 id);
    void openForm(const std::optional<QJsonObject>& plan);
    void openDetail(const QJsonObject& plan);

private:
    void refreshChips();
    void post(const QString& action, qint64 id, const QString& fallback);
    ListScreen<QJsonObject>* list_;
    KitChip *monthly_, *yearlyChip_, *inactive_;
    bool yearly_ = false;
    // Shared with the list's fetch.
    std::shared_ptr<bool> includeInactive_ = std::make_shared<bool>(true);
};
