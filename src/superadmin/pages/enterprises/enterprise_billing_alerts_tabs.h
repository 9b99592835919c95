#pragma once

// Two tabs of the tenant's page, both built from the detail answer:
// billing (summary, subscriptions, licence payments and SaaS invoices, whose
// creation and detail sheets belong to the billing back office and show only
// once it installed them; the subscription sheet with its cancel is here) and
// alerts (cards, mark one or all read, the creation sheet preset to the
// enterprise). A write calls the page's change callback, which reloads.

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>

class QPushButton;

class EnterpriseBillingTab : public QWidget {
    Q_OBJECT
public:
    EnterpriseBillingTab(qint64 enterpriseId, const QJsonObject& enterprise, const QJsonObject& meta,
                         const QList<QJsonObject>& subscriptions, const QList<QJsonObject>& payments,
                         const QList<QJsonObject>& invoices, std::function<void()> changed, QWidget* parent = nullptr);
    void openSubscription(const QJsonObject& row);

private:
    void openCreate(int section);
    void openDetail(int section, const QJsonObject& row);

    qint64 id_;
    QJsonObject enterprise_, meta_;
    std::function<void()> changed_;
};

// "<n> non lue" / "<n> non lues".
QString enterpriseUnreadLine(int count);

class EnterpriseAlertsTab : public QWidget {
    Q_OBJECT
public:
    EnterpriseAlertsTab(qint64 enterpriseId, const QString& enterpriseName, const QList<QJsonObject>& alerts,
                        std::function<void()> changed, QWidget* parent = nullptr);
    void markRead(const QJsonObject& alert);
    void markAllRead();
    void openCreate();
    bool isBusy() const { return busy_; }

private:
    void setBusy(bool busy);

    qint64 id_;
    QString name_;
    QList<QJsonObject> alerts_;
    std::function<void()> changed_;
    bool busy_ = false;
    QList<QPushButton*> guarded_;
};
