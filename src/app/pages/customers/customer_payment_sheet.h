#pragma once

// Records a payment against a customer's debt. French in every language.
// One request at a time: "Valider" is off and the sheet cannot be closed
// while the payment is under way, so one press lowers the debt once.
//
// Object names: customerPayment, customerPaymentAmount, customerPaymentNote,
// customerPaymentBalance, customerPaymentError, customerPaymentSubmit, customerPaymentClose.

#include <QString>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

class CustomerPaymentSheet {
public:
    CustomerPaymentSheet() = delete;
    // Completes with true when a payment was recorded or may have been (its
    // answer was lost), no value otherwise. A payment whose answer was lost is
    // looked up under its key when a sheet for the same customer opens again.
    static CorvantaModalRoute* open(QWidget* context, qint64 customerId, const QString& name, double balance,
                                    std::function<void(std::optional<bool>)> onResult);
    // The typed amount: "," read as ".", no grouping; none when it is not a finite number above 0.
    static std::optional<double> parseAmount(const QString& text);
    // "Solde actuel : -3.50": two decimals, a point, no symbol.
    static QString balanceText(double balance);
    // Tests start without payments left unresolved.
    static void forgetUnresolvedForTesting();
};
