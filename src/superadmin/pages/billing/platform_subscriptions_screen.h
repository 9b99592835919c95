#pragma once

// The tenants' subscriptions: five counters that double as quick filters,
// status and cycle chips and a plan menu from the answer, the estimated MRR,
// cards paged by 20, the creation sheet and each row's detail sheet (with its
// edit sheet).

#include "superadmin/pages/billing/billing_kit.h"

struct FormSpec;

#include <QPointer>
#include <variant>

class PlatformSubscriptionsScreen : public BillingListScreen {
    Q_OBJECT
public:
    explicit PlatformSubscriptionsScreen(QWidget* parent = nullptr);
    QString statusFilter() const { return status_; }
    QString flagFilter() const { return flag_; }
    // A statistic tile's tap: "expiring" toggles the flag, a status toggles the status.
    void tapTile(const QString& key);
    void setPlanFilter(qint64 planId);
    void openDetail(const QJsonObject& row);
    void openCreate() override;

protected:
    void fetchPage(int page, const QString& q, QObject* receiver, PageDone done) override;
    QWidget* card(const QJsonObject& row, QWidget* parent) override;
    void fillStats(QHBoxLayout* row) override;
    void fillChips(QVBoxLayout* area) override;
    void fillHeroExtra(QHBoxLayout* row) override;

private:
    QList<QJsonObject> plansWithId() const;
    QString status_, cycle_, flag_;
    qint64 planId_ = 0;
};

QColor billingSubscriptionStatusColor(const QString& status);
// The days left of a row: "3 j", "Expiré", or none (not shown) with its colour.
struct BillingDaysLeft {
    QString text;
    QRgb color;
};
std::optional<BillingDaysLeft> billingDaysLeft(const QJsonObject& row);

// One subscription with its history: open the enterprise, edit, cancel (asked
// first) or reactivate. `changed` runs after each successful change.
class SubscriptionDetailSheet : public BillingSheet {
    Q_OBJECT
public:
    SubscriptionDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, std::function<void()> changed);
    static void open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed);
    void load();
    void runAction(const QString& action);
    void openEdit();
    bool isLoading() const { return loading_; }
    bool isBusy() const { return busy_; }
    QJsonObject shown() const { return subscription_ ? *subscription_ : row_; }

private:
    void render();
    QPointer<QWidget> opener_;
    qint64 id_;
    QJsonObject row_;
    std::optional<QJsonObject> subscription_;
    QList<QJsonObject> history_;
    std::function<void()> changed_;
    bool loading_ = true;
    bool firstDone_ = false;
    bool busy_ = false;
    LatestRequest latest_;
};

// Changes status, cycle, amount and end date of a subscription, on the
// kit's form sheet (object names subscriptionEditSheet_<key>).
struct EditSubscriptionSheet {
    static FormSpec form(const QJsonObject& subscription);
    // The fields the save posts, or the error that stops it.
    static std::variant<QJsonObject, QString> fieldsFor(const QString& status, const QString& cycle,
                                                        const QString& amount, const QString& endsAt);
};
