#pragma once

// The SaaS invoices issued to tenants: four totals, search and status chips,
// cards paged by 20; the creation sheet and each row's detail sheet with its
// PDF and the actions its status allows.

#include "superadmin/pages/billing/billing_kit.h"

#include <QPointer>

class QCheckBox;
class QComboBox;

class PlatformInvoicesScreen : public BillingListScreen {
    Q_OBJECT
public:
    explicit PlatformInvoicesScreen(QWidget* parent = nullptr);
    void openCreate() override;
    void openDetail(const QJsonObject& row);
    void chooseStatus(const QString& value);

protected:
    void fetchPage(int page, const QString& q, QObject* receiver, PageDone done) override;
    QWidget* card(const QJsonObject& row, QWidget* parent) override;
    void fillStats(QHBoxLayout* row) override;
    void fillChips(QVBoxLayout* area) override;

private:
    QString status_;
};

// The due date 30 calendar days after `today`, as yyyy-MM-dd.
QString billingInvoiceDueDate(const QDate& today);
// The actions an invoice of this status offers, in order (labels).
QStringList billingInvoiceActions(const QString& status);

class CreateInvoiceSheet : public BillingSheet {
    Q_OBJECT
public:
    CreateInvoiceSheet(CorvantaModalRoute* route, QJsonObject filters, qint64 preselected, QJsonObject preselectedEnterprise = {});
    static void open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                     std::function<void(std::optional<bool>)> done);
    void chooseEnterprise(qint64 id);
    void chooseSubscription(const QJsonObject& sub);
    void setStatus(const QString& status) { status_ = status; render(); }
    void setSendByEmail(bool on);
    void setNotifyOwner(bool on);
    void save();
    QString totalText() const;
    // The creation's fields or the error that stops it.
    static std::variant<QJsonObject, QString> fieldsFor(std::optional<qint64> enterpriseId, const QString& amount,
                                                        const QString& tax, const QString& status, const QString& dueDate,
                                                        std::optional<qint64> currencyId, std::optional<qint64> subscriptionId);

private:
    void render();
    QJsonObject filters_;
    std::optional<qint64> enterpriseId_, subscriptionId_, currencyId_;
    QString status_ = QStringLiteral("draft");
    bool sendEmail_ = false, notifyOwner_ = true;
    QList<QJsonObject> enterprises_;
    QJsonObject preselectedEnterprise_;
    QComboBox* picker_;
    QLineEdit *amount_, *tax_, *due_;
    QLabel* total_;
    QCheckBox *email_, *notify_;
    QVBoxLayout* subs_;
    QVBoxLayout* segments_;
};

class InvoiceDetailSheet : public BillingSheet {
    Q_OBJECT
public:
    InvoiceDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, std::function<void()> changed);
    static void open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed);
    void load();
    void runAction(const QString& action, const QJsonObject& fields = {});
    bool isBusy() const { return busy_; }
    bool isLoading() const { return loading_; }
    QJsonObject shown() const { return invoice_.value_or(row_); }

private:
    void render();
    QPointer<QWidget> opener_;
    qint64 id_;
    QJsonObject row_;
    std::optional<QJsonObject> invoice_;
    std::function<void()> changed_;
    std::optional<QString> error_;
    bool loading_ = true, busy_ = false;
    LatestRequest latest_;
};
