#pragma once

// Licence payments: four totals, status and method chips from the answer,
// cards paged by 20; the creation sheet (a manual payment, or an online link
// whose https address then opens in the browser) and the detail sheet with
// the actions the status allows.

#include "superadmin/pages/billing/billing_kit.h"

#include <QPointer>

class QCheckBox;
class QComboBox;

// What the creation sheet closed with: a recorded payment, or the answer of a created link.
struct CreatePaymentResult {
    bool manual = true;
    QJsonObject answer;
};

class PlatformPaymentsScreen : public BillingListScreen {
    Q_OBJECT
public:
    explicit PlatformPaymentsScreen(QWidget* parent = nullptr);
    void openCreate() override;
    void openDetail(const QJsonObject& row);
    void chooseStatus(const QString& value);
    void chooseMethod(const QString& value);
    // After the creation sheet: the reference snack bar and the link.
    void created(const CreatePaymentResult& result);

protected:
    void fetchPage(int page, const QString& q, QObject* receiver, PageDone done) override;
    QWidget* card(const QJsonObject& row, QWidget* parent) override;
    void fillStats(QHBoxLayout* row) override;
    void fillChips(QVBoxLayout* area) override;

private:
    QString status_, method_;
};

// The actions a payment offers, in order (labels).
QStringList billingPaymentActions(const QJsonObject& payment);

class CreatePaymentSheet : public BillingSheet {
    Q_OBJECT
public:
    CreatePaymentSheet(CorvantaModalRoute* route, QJsonObject filters, qint64 preselected, QJsonObject enterprise = {});
    static void open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                     std::function<void(std::optional<CreatePaymentResult>)> done);
    void setMode(const QString& mode);
    void chooseEnterprise(qint64 id);
    void choosePlan(qint64 id);
    void chooseCycle(const QString& cycle);
    void setStatus(const QString& status);
    void setLinkToPlan(bool on);
    void save();
    QString amountText() const;
    // The manual payment's fields, or the error that stops it.
    std::variant<QJsonObject, QString> manualFields() const;

private:
    void render();
    QJsonObject filters_, enterprise_;
    QString mode_ = QStringLiteral("manual"), cycle_ = QStringLiteral("monthly"), status_ = QStringLiteral("completed"),
            method_ = QStringLiteral("manual");
    std::optional<qint64> enterpriseId_, planId_, currencyId_;
    bool linkToPlan_ = true;
    QComboBox *picker_, *currency_, *methods_;
    QLineEdit *amount_, *external_, *notes_;
    QCheckBox* link_;
    QWidget* manualBox_;
    QVBoxLayout *modes_, *plans_, *statusRow_;
};

class PaymentDetailSheet : public BillingSheet {
    Q_OBJECT
public:
    PaymentDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, std::function<void()> changed);
    static void open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed);
    void load();
    void runAction(const QString& action, const QJsonObject& fields = {});
    void press(const QString& label);
    bool isBusy() const { return busy_; }
    QJsonObject shown() const { return payment_.value_or(row_); }

private:
    void render();
    qint64 id_;
    QJsonObject row_;
    std::optional<QJsonObject> payment_;
    QList<QJsonObject> history_;
    std::function<void()> changed_;
    std::optional<QString> error_;
    bool loading_ = true, busy_ = false;
    LatestRequest latest_;
};
