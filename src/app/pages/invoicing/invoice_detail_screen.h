#pragma once

// One customer document with its amounts, customer, dates, lines and
// payments, and what can be done with it: record a payment, print, open the
// PDF or the receipt (downloaded with the session and opened from a local
// copy), share, edit and cancel. A cancelled document offers neither
// payment, edit nor a second cancel. Closes with true only after a
// cancellation. French in every language but the labels.
//
// Object names: the detail page's (invoiceDetail, invoiceDetailRetry,
// invoiceDetailAction_share / _pdf / _print / _edit / _cancel ...),
// invoiceDetailBalance, invoiceDetailPaid, invoiceDetailBadge_<type|status|payment>,
// invoiceDetailRow_<label key>, invoiceDetailLine_<i>, invoiceDetailPayment_<i>,
// invoiceDetailPay, invoiceDetailPdf, invoiceDetailShareReceipt, invoiceDetailReceipt.

#include "services/api/invoices_api.h"

#include <QJsonObject>
#include <functional>
#include <optional>

class QWidget;

class InvoiceDetailScreen {
public:
    InvoiceDetailScreen() = delete;
    static QWidget* create(qint64 invoiceId, const std::optional<InvoicesMeta>& meta = std::nullopt);
    static void open(QWidget* context, qint64 invoiceId, const std::optional<InvoicesMeta>& meta = std::nullopt,
                     std::function<void(std::optional<bool>)> done = {});
    // "balance_due" when the document holds one, else the total less what was paid; never below 0.
    static double balanceDue(const QJsonObject& invoice);
    // A backend date as "dd/MM/yyyy"; "—" for none; a text that is no date as it is.
    static QString dateText(const QJsonValue& value);
    // Where "Save as…" asks for the copy's path (a file dialog unless a test sets one).
    using SaveAsPicker = std::function<void(QWidget* parent, const QString& suggested, std::function<void(const QString&)> chosen)>;
    static void setSaveAsPickerForTesting(SaveAsPicker picker);
};
