#pragma once

// Creates and edits a customer document (invoice, quote, delivery note,
// credit note, recurring): the document, its status and dates, its amounts,
// its lines with the product shortcuts, and its options. Completes with true
// after a save, none when closed. Texts are French in every language but the
// option labels.
//
// Object names: invoiceForm (the sheet), invoiceForm_<key> for the inputs
// (invoice_number, type, customer_id, shop_id, sale_id, status,
// payment_status, issue_date, due_date, recurrence, next_invoice_date,
// subtotal, discount_total, tax_total, total, currency_id, template_id,
// notes, terms, qr_code, digital_signature), invoiceFormRecalc,
// invoiceFormAddLine, invoiceFormProduct_<i>, invoiceFormLine_<i> with
// _description, _quantity, _unitPrice, _taxRate and _remove inside,
// invoiceFormError, invoiceFormSubmit, invoiceFormClose.

#include "app/pages/invoicing/invoice_form_lines.h"
#include "services/api/invoices_api.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class CorvantaButton;
class CorvantaText;
class QLineEdit;
class QVBoxLayout;
class QHBoxLayout;
template <typename T> class CorvantaSelectField;
class CorvantaDateField;

class InvoiceFormSheet : public QWidget {
    Q_OBJECT
public:
    static CorvantaModalRoute* open(QWidget* context, const InvoicesMeta& meta, const std::optional<QJsonObject>& invoice,
                                    const QList<QJsonObject>& items, std::function<void(std::optional<bool>)> onResult);

    // The template preselected for a type: the first of that type marked
    // default, else the first of that type, else none.
    static std::optional<qint64> defaultTemplateIdFor(const QList<QJsonObject>& templates, const QString& type);
    // The templates offered for a type: of that type or without one, else all.
    static QList<QJsonObject> templatesFor(const QList<QJsonObject>& templates, const QString& type);

    InvoiceFormSheet(CorvantaModalRoute* route, InvoicesMeta meta, std::optional<QJsonObject> invoice, const QList<QJsonObject>& items,
                     QWidget* parent = nullptr);

    // The request body as the save would send it (without the action).
    QJsonObject payload() const;
    void addLine(const InvoiceLineDraft& line, bool recompute);
    void removeLine(int index);
    void recalcTotals();
    void save();
    bool isSaving() const { return saving_; }
    QString errorText() const;
    int lineCount() const { return int(lines_.size()); }
    std::optional<qint64> templateId() const { return templateId_; }
    void setType(const QString& type);

private:
    struct LineWidgets {
        QWidget* card = nullptr;
        CorvantaText* title = nullptr;
        QLineEdit* description = nullptr;
        QLineEdit* quantity = nullptr;
        QLineEdit* unitPrice = nullptr;
        QLineEdit* taxRate = nullptr;
        std::optional<qint64> productId;
    };
    QList<InvoiceLineDraft> drafts() const;
    InvoiceAmounts amounts() const;
    void setAmounts(const InvoiceAmounts& a);
    void renumberLines();
    void refreshTemplates();
    void setError(const QString& text);
    QLineEdit* lineEdit(const QString& key, const QString& text, const QString& hint = {});

    CorvantaModalRoute* route_;
    InvoicesMeta meta_;
    std::optional<QJsonObject> invoice_;
    bool editing_;
    QString type_ = QStringLiteral("invoice");
    QString status_ = QStringLiteral("draft");
    QString paymentStatus_ = QStringLiteral("unpaid");
    QString recurrence_ = QStringLiteral("none");
    std::optional<qint64> customerId_, shopId_, saleId_, currencyId_, templateId_;
    QString issueDate_, dueDate_, nextDate_;
    bool saving_ = false;

    QLineEdit* number_ = nullptr;
    QLineEdit* subtotal_ = nullptr;
    QLineEdit* discount_ = nullptr;
    QLineEdit* tax_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QLineEdit* terms_ = nullptr;
    QLineEdit* qr_ = nullptr;
    QLineEdit* signature_ = nullptr;
    QWidget* nextDateField_ = nullptr;
    CorvantaSelectField<qint64>* template_ = nullptr;
    CorvantaText* linesHeader_ = nullptr;
    QVBoxLayout* linesColumn_ = nullptr;
    QList<LineWidgets> lines_;
    CorvantaText* error_ = nullptr;
    CorvantaButton* submit_ = nullptr;
    QWidget* close_ = nullptr;
};
