#pragma once

// The finance module pages the advanced finance hub opens, each on the
// shared frame (FinanceModulePage): supplier payments, payment
// reconciliations, invoice numbering sequences and exchange rates. Their
// texts are French in every interface language.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

class FinanceModulePage;
class QWidget;

class SupplierPaymentsScreen {
public:
    SupplierPaymentsScreen() = delete;
    static FinanceModulePage* create();
    static void open(QWidget* from);
    // The sum of the amounts: numbers, and texts with a point or a comma.
    static double totalPaid(const QList<QJsonObject>& payments);
    static QString methodLabel(const QString& method);
};

class PaymentReconciliationsScreen {
public:
    PaymentReconciliationsScreen() = delete;
    static FinanceModulePage* create();
    static void open(QWidget* from);
};

class InvoiceSequencesScreen {
public:
    InvoiceSequencesScreen() = delete;
    static FinanceModulePage* create();
    static void open(QWidget* from);
    // A whole number of 0 or more as typed (blanks around it allowed); none otherwise.
    static std::optional<qint64> currentNumber(const QString& text);
};

class ExchangeRatesScreen {
public:
    ExchangeRatesScreen() = delete;
    static FinanceModulePage* create();
    static void open(QWidget* from);
    // The converter's amount: a decimal with a point or a comma; none when it is no number.
    static std::optional<double> amount(const QString& text);
};

void registerFinanceScreens();
