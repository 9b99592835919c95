#pragma once

// The SaaS invoices issued to tenants: the kit's list with its hero, four
// totals, a search sent on Enter, status chips from the answer and cards
// paged by 20; the creation sheet and each row's detail sheet with its PDF
// and the actions its status allows.

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/kit/sheet_frame.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>


class PlatformInvoicesScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformInvoicesScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    // The "stats" of the last first page.
    const QJsonObject& stats() const { return stats_; }
    void openCreate();
    void openDetail(const QJsonObject& row);
    // The card of one invoice row.
    static RowCard card(const QJsonObject& row);

private:
    ListScreen<QJsonObject>* list_;
    QJsonObject stats_;
};

// The due date 30 calendar days after `today`, as yyyy-MM-dd.
QString billingInvoiceDueDate(const QDate& today);
// The actions an invoice of this status offers, in order (labels).
QStringList billingInvoiceActions(const QString& status);

// The enterprise a billing form is for (wire key enterprise_id, required): a
// drop-down `name` under `heading` of the first 80 enterprises, read when the
// sheet opens; a failed read leaves it as it is, and a preset enterprise stays
// chosen whether or not it is among them.
extern const Tr3 kBillingChooseEnterprise;
FieldSpec billingEnterprisePicker(const QString& name, const QString& heading, const QString& placeholder, qint64 preselected,
                                  const QJsonObject& enterprise);

// The creation of an invoice on the kit's form sheet: the enterprise (read
// from the first 80, a preset one kept), a subscription of it to link, the
// amounts with their total, the due date, the initial status and whether it is
// e-mailed at once (then whether the owner is told). Object names
// createInvoice_<key>, createInvoiceSubmit; the enterprise picker
// createInvoiceEnterprise, the subscription tiles createInvoiceSub_<id>, the
// total createInvoiceTotal. Closes with true once created.
struct CreateInvoiceSheet {
    // `context` shows the outcome once created (none: no text).
    static FormSpec form(QWidget* context, const QJsonObject& filters, qint64 preselected, const QJsonObject& preselectedEnterprise = {});
    static void open(QWidget* from, const QJsonObject& filters, qint64 preselected, const QJsonObject& enterprise,
                     std::function<void(std::optional<bool>)> done);
    // "Total TTC : 144.60 €", or empty while the amount is no number.
    static QString totalText(const QString& amount, const QString& tax);
    // The creation's fields or the error that stops it.
    static std::variant<QJsonObject, QString> fieldsFor(std::optional<qint64> enterpriseId, const QString& amount,
                                                        const QString& tax, const QString& status, const QString& dueDate,
                                                        std::optional<qint64> currencyId, std::optional<qint64> subscriptionId);
};

// One invoice read afresh behind the loading sheet, named by its number once
// read; its actions run one at a time under the sheet's busy guard, and each
// success tells the opener and reads the invoice again.
class InvoiceDetailSheet : public LoadingSheet {
    Q_OBJECT
public:
    InvoiceDetailSheet(CorvantaModalRoute* route, qint64 id, std::function<void()> changed);
    static void open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed);
    void runAction(const QString& action, const QJsonObject& fields = {});
    void press(const QString& label);
    bool isLoading() const { return !recordRead(); }
    QJsonObject shown() const { return record().value_or(QJsonObject{}); }

private:
    void render(const QJsonObject& invoice);
    void setActionsEnabled(bool enabled);
    QPointer<QWidget> opener_;
    qint64 id_;
    std::function<void()> changed_;
    QList<QPointer<QWidget>> actions_;
    bool asking_ = false;
};
