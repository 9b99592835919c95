#pragma once

// Records one customer payment against a document: the amount (the balance
// due to start with), the method and a note. Completes with true once the
// backend booked it, none when closed. French in every language.
//
// Object names: the form's (invoicePayment, invoicePayment_amount,
// invoicePayment_payment_method, invoicePayment_note, invoicePaymentSubmit...).

#include "app/kit/form_sheet.h"

#include <QString>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

class InvoicePaymentSheet {
public:
    InvoicePaymentSheet() = delete;
    static CorvantaModalRoute* open(QWidget* context, const QString& currencySymbol, const QString& numberText, qint64 invoiceId,
                                    double balanceDue, std::function<void(std::optional<bool>)> onResult);
    static FormSpec form(const QString& currencySymbol, const QString& numberText, qint64 invoiceId, double balanceDue);
    // The amount field's first text: the balance with two decimals, empty when nothing is due.
    static QString initialAmount(double balanceDue);
};
