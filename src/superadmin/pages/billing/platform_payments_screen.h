#pragma once

// Licence payments: the kit's list with its hero, four totals, status and
// method chips from the answer and cards paged by 20; the creation sheet (a
// manual payment, or an online link whose https address then opens in the
// browser) and the detail sheet with the actions the status allows.

#include "app/kit/list_screen.h"
#include "app/kit/sheet_frame.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>

class KitChip;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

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

class CreatePaymentSheet : public SheetFrame {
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
    QWidget *manualBox_, *plansBox_;
    QVBoxLayout* plans_;
    QList<QPair<QString, KitChip*>> modeChips_, statusChips_, cycleChips_;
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
