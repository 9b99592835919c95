#pragma once

// Opens a subscription for an enterprise: enterprise, plan, status, cycle,
// an optional amount (empty: the plan's price, applied by the backend) and
// whether the owner is e-mailed. Closes with true once created.

#include "superadmin/pages/billing/billing_kit.h"

class QLineEdit;
class QCheckBox;

class CreateSubscriptionSheet : public BillingSheet {
    Q_OBJECT
public:
    CreateSubscriptionSheet(CorvantaModalRoute* route, QList<QJsonObject> enterprises, QList<QJsonObject> plans,
                            qint64 preselected);
    static void open(QWidget* from, const QList<QJsonObject>& enterprises, const QList<QJsonObject>& plans,
                     qint64 preselected, std::function<void(std::optional<bool>)> done);

    void chooseEnterprise(qint64 id);
    void choosePlan(qint64 id);
    void chooseCycle(const QString& cycle);
    void chooseStatus(const QString& status) { status_ = status; render(); }
    void save();
    // The price of the plan for the cycle, when it has one above 0.
    static std::optional<double> planPrice(const QJsonObject& plan, const QString& cycle);
    // The fields of the creation; no "amount" when the text reads as no number.
    static QJsonObject fieldsFor(qint64 enterpriseId, qint64 planId, const QString& status, const QString& cycle,
                                 bool notifyOwner, const QString& amount);
    // The success text: the message, and the address the e-mail went to.
    static QString successText(const ApiActionResult& r);
    QString amountText() const;

private:
    void render();
    std::optional<QJsonObject> selectedEnterprise() const;
    std::optional<QJsonObject> selectedPlan() const;
    QList<QJsonObject> enterprises_, plans_;
    std::optional<qint64> enterpriseId_, planId_;
    QString status_ = QStringLiteral("active"), cycle_ = QStringLiteral("monthly");
    bool notify_ = true;
    class QComboBox* picker_;
    QLineEdit* amount_;
    class QLabel* amountHint_;
    class QVBoxLayout* upper_;
    class QVBoxLayout* summary_;
};
