#pragma once

// The catalogue of plans: cards with the price of the chosen cycle, quotas,
// first features and usage; a detail sheet; create, edit, switch on or off,
// duplicate and delete (asked first). Every card action acts on the plan id
// read when its card was built.

#include "superadmin/pages/billing/billing_kit.h"

class QLineEdit;

// The card's price: "Gratuit" for 0, else no decimals and " €".
QString billingPlanCardPrice(const QJsonObject& plan, bool yearly);
// The line under the first four features: "+3 fonctionnalités", or empty.
QString billingPlanMoreFeatures(const QJsonObject& plan);
// The "≈" line of the yearly cycle, or empty.
QString billingPlanPerMonthLine(const QJsonObject& plan);
bool billingPlanActive(const QJsonObject& plan);
// The header gradient stops of a plan by its slug (grey when inactive).
QString billingPlanGradient(const QString& slug, bool inactive);

class PlatformSubscriptionPlansScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformSubscriptionPlansScreen(QWidget* parent = nullptr);
    void load();
    bool isLoading() const { return loading_; }
    const QList<QJsonObject>& plans() const { return plans_; }
    void setYearly(bool yearly);
    void setIncludeInactive(bool on);
    // The card actions, by the plan's id.
    void toggleActive(qint64 id);
    void duplicate(qint64 id);
    void remove(qint64 id);
    void openForm(const std::optional<QJsonObject>& plan);
    void openDetail(const QJsonObject& plan);

private:
    void render();
    void post(const QString& action, qint64 id, const QString& fallback);
    QWidget* card(const QJsonObject& plan, QWidget* parent);
    QLineEdit* search_;
    QWidget* pills_;
    QPushButton* monthly_;
    QPushButton* yearlyTab_;
    QPushButton* inactive_;
    class QVBoxLayout* body_;
    QList<QJsonObject> plans_;
    QJsonObject stats_;
    bool yearly_ = false;
    bool includeInactive_ = true;
    bool loading_ = true;
    std::optional<QString> error_;
    LatestRequest latest_;
};
