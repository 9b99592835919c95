#pragma once

#include <QString>

class AppLocalizations;

// What the backend says about a sale, in the interface language: its status,
// its payment status and a payment method. An empty code reads "—", a code
// outside the tables comes back as it is. paymentMethodLabel is the system's
// one list of payment-method names (the reports use it too).
class SalesLabels {
public:
    SalesLabels() = delete;
    static QString statusLabel(const AppLocalizations& l, const QString& status);
    static QString paymentStatusLabel(const AppLocalizations& l, const QString& paymentStatus);
    static QString paymentMethodLabel(const AppLocalizations& l, const QString& method);
    // The payment-method codes in their order (the filters sheet's options).
    static const QStringList& paymentMethodCodes();
};
