#pragma once

// The tenants' subscriptions on the kit's list: five counters, quick filters
// that toggle a status or the "expiring" flag, status, cycle and plan chips
// from the answer, the estimated MRR in the hero, cards paged by 20, the
// creation sheet and each row's detail sheet (with its edit sheet).

#include "app/kit/list_screen.h"
#include "app/kit/sheet_frame.h"

#include <QJsonObject>
#include <QPointer>
#include <variant>

class KitChip;
class QPushButton;
struct FormSpec;

class PlatformSubscriptionsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformSubscriptionsScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    static RowCard card(const QJsonObject& subscription);
    // The figures of the answer's stats: the five counters, then the MRR when sent.
    static QList<ListKpi> figures(const QJsonObject& stats);
    QString statusFilter() const { return list_->filterValues().value(QStringLiteral("status")); }
    QString flagFilter() const { return list_->filterValues().value(QStringLiteral("flag")); }
    // A quick filter's tap: "expiring" toggles the flag, a status toggles the status.
    void tapTile(const QString& key);
    void setPlanFilter(qint64 planId);
    void openDetail(const QJsonObject& row);
    void openCreate();

private:
    void refreshChips();
    void chooseStatus(const QString& value);
    QList<QJsonObject> plansWithId() const;
    ListScreen<QJsonObject>* list_;
    QList<KitChip*> quick_;
    QWidget* statusRow_ = nullptr;
    QJsonValue statusesShown_;
    QList<KitChip*> statusChips_;
    bool readingEnterprises_ = false;
};

// The days left of a row: "3 j", "Expiré", or none (not shown), with its tone.
struct BillingDaysLeft {
    QString text;
    Tone tone;
};
std::optional<BillingDaysLeft> billingDaysLeft(const QJsonObject& row);

// One subscription with its history, read behind the loading sheet: open the
// enterprise, edit, cancel (asked first) or reactivate. A failed read is
// silent: the sheet shows the last record read, else the list's row.
// `changed` runs after each successful change.
class SubscriptionDetailSheet : public LoadingSheet {
    Q_OBJECT
public:
    static void open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed);
    void runAction(const QString& action);
    void openEdit();
    QJsonObject shown() const { return record().value_or(QJsonObject{}); }

private:
    struct Read {
        QJsonObject row;
        std::optional<QJsonObject> last;
        QList<QJsonObject> history;
    };
    SubscriptionDetailSheet(CorvantaModalRoute* route, qint64 id, std::shared_ptr<Read> read, std::function<void()> changed);
    void render(const QJsonObject& subscription);
    void setActionsEnabled(bool enabled);
    QPointer<QWidget> opener_;
    qint64 id_;
    std::shared_ptr<Read> read_;
    std::function<void()> changed_;
    QList<QPointer<QPushButton>> buttons_;
};

// Changes status, cycle, amount and end date of a subscription, on the
// kit's form sheet (object names subscriptionEditSheet_<key>).
struct EditSubscriptionSheet {
    static FormSpec form(const QJsonObject& subscription);
    // The fields the save posts, or the error that stops it.
    static std::variant<QJsonObject, QString> fieldsFor(const QString& status, const QString& cycle,
                                                        const QString& amount, const QString& endsAt);
};
