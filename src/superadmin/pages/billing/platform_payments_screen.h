#pragma once

// Licence payments: the kit's list with its hero, four totals, status and
// method chips from the answer and cards paged by 20; the creation sheet (a
// manual payment, or an online link whose https address then opens in the
// browser) and the detail sheet with the actions the status allows.

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/kit/sheet_frame.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>


// What the creation sheet closed with: a recorded payment, or the answer of a created link.
struct CreatePaymentResult {
    bool manual = true;
    QJsonObject answer;
};

class PlatformPaymentsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformPaymentsScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    void openCreate();
    void openDetail(const QJsonObject& row);
    // After the creation sheet: the reference snack bar and the link.
    void created(const CreatePaymentResult& result);
    static RowCard card(const QJsonObject& row);

private:
    ListScreen<QJsonObject>* list_;
};

// The actions a payment offers, in order (labels).
QStringList billingPaymentActions(const QJsonObject& payment);
// Opens a payment address in the system browser, only when it is https;
// false when it was not opened.
bool openPaymentLink(const QString& address);

// The creation of a payment on the kit's form sheet: a manual payment
// (amount, currency, status, method, an optional plan to activate, external
// reference and notes) or a SingPay link (plan and cycle); choosing a plan
// fills the amount with the cycle's price. Switching the mode keeps every
// entry; a SingPay link forces the status to pending. Object names
// createPayment_<key>, createPaymentSubmit; the enterprise picker
// createPaymentEnterprise, the chips createPaymentMode_<mode>,
// createPaymentStatus_<status>, createPaymentCycle_<cycle>, the plan tiles
// createPaymentPlan_<id>. Closes with what was created.
struct CreatePaymentSheet {
    static FormSpec form(QWidget* context, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise = {});
    static void open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                     std::function<void(std::optional<CreatePaymentResult>)> done);
};

// One payment read afresh behind the loading sheet with its history, named by
// its enterprise once read; its actions run one at a time under the sheet's
// busy guard, and each success tells the opener and reads the payment again.
class PaymentDetailSheet : public LoadingSheet {
    Q_OBJECT
public:
    PaymentDetailSheet(CorvantaModalRoute* route, qint64 id, std::function<void()> changed);
    static void open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed);
    void runAction(const QString& action, const QJsonObject& fields = {});
    void press(const QString& label);
    QJsonObject shown() const;

private:
    void render(const QJsonObject& answer);
    void setActionsEnabled(bool enabled);
    qint64 id_;
    std::function<void()> changed_;
    QList<QPointer<QWidget>> actions_;
    bool asking_ = false;
};
