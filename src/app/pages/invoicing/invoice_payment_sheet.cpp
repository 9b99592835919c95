#include "app/pages/invoicing/invoice_payment_sheet.h"

#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/invoices_api.h"
#include "services/api/unresolved_writes.h"
#include "services/values/money.h"

#include <QCoreApplication>

QString InvoicePaymentSheet::initialAmount(double balanceDue) {
    return balanceDue > 0 ? Money::number(balanceDue, Money::Style::plain) : QString();
}

FormSpec InvoicePaymentSheet::form(const QString& currencySymbol, const QString& numberText, qint64 invoiceId, double balanceDue) {
    FormSpec f;
    f.name = QStringLiteral("invoicePayment");
    f.title = Tr3("InvoicePaymentSheet", "Paiement");
    f.subtitle = Tr3::untranslated(numberText + QStringLiteral(" · Reste dû : ") + Money::text(balanceDue, Money::Style::grouped, currencySymbol));
    f.icon = LucideIcons::creditCard;
    f.accent = CorvantaPalette::emerald500;
    f.submitLabel = Tr3("InvoicePaymentSheet", "Valider le paiement");
    f.failureText = Tr3("InvoicePaymentSheet", "Échec du paiement");
    f.successText = Tr3("InvoicePaymentSheet", "Paiement enregistré");
    FieldSpec amount = FieldSpec::decimal(QStringLiteral("amount"), Tr3("InvoicePaymentSheet", "Montant *"));
    amount.require(Tr3("InvoicePaymentSheet", "Montant invalide")).from(initialAmount(balanceDue));
    // Nothing is sent for an amount that is not a number or not above 0.
    amount.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        if (!v.isDouble() || !(v.toDouble() > 0)) return Tr3("InvoicePaymentSheet", "Montant invalide");
        return std::nullopt;
    };
    f.fields = {amount,
                FieldSpec::text(QStringLiteral("payment_method"), Tr3("InvoicePaymentSheet", "Méthode"), Tr3("InvoicePaymentSheet", "cash, card, mobile_money…"))
                    .from(QStringLiteral("cash")),
                FieldSpec::text(QStringLiteral("note"), Tr3("InvoicePaymentSheet", "Note")).from(QCoreApplication::translate("InvoicePaymentSheet", "Paiement facture"))};
    // One key per sheet: a submit again after a lost answer never pays twice.
    // A payment of this invoice left with its outcome unknown (its sheet
    // closed on a lost answer) lends its key, and is asked about first.
    const MoneyWriteTarget target = MoneyWriteTarget::invoice(invoiceId);
    if (UnresolvedWrites::held(target))
        f.load = UnresolvedWrites::askedFirst(target, [](QObject* form) {
            // That was the payment: the sheet closes as after it, and the invoice is read again.
            if (auto* sheet = qobject_cast<FormSheet*>(form)) {
                CorvantaSnackBar::show(sheet->window(), UnresolvedWrites::recordedText());
                sheet->closeWith(QJsonObject());
            }
        });
    f.submit = [invoiceId, target, key = UnresolvedWrites::keyFor(target)](const FormValues& v, QObject* rx, FormSpec::Done done) {
        QString method = v.text(QStringLiteral("payment_method")).trimmed();
        if (method.isEmpty()) method = QStringLiteral("cash");
        InvoicesApi::recordInvoicePayment(invoiceId, v.value(QStringLiteral("amount")).toDouble(), method,
                                          v.text(QStringLiteral("note")).trimmed(), rx,
                                          UnresolvedWrites::settled(target, key, std::move(done)), key);
    };
    return f;
}

CorvantaModalRoute* InvoicePaymentSheet::open(QWidget* context, const QString& currencySymbol, const QString& numberText, qint64 invoiceId,
                                              double balanceDue, std::function<void(std::optional<bool>)> onResult) {
    // Closed while a payment's outcome is unknown, the sheet answers as after a
    // saved one: the screens behind read the invoice again.
    return FormSheet::open(context, form(currencySymbol, numberText, invoiceId, balanceDue),
                           UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::invoice(invoiceId), std::move(onResult)));
}
