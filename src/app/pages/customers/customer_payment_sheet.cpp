/*
 * Shows a customer's balance in a modal form, checks the typed amount and sends it as a payment
 * under a key tied to that customer's debt. If an earlier payment is still unresolved when the
 * form is built, its outcome is looked up first and the form stays locked meanwhile. The form and
 * the closing callback share one flag, wrote, which turns a plain dismissal into a true result
 * once a payment may have gone through.
 */
#include "app/pages/customers/customer_payment_sheet.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_service.h"
#include "services/api/customers_api.h"
#include "services/api/idempotent_write.h"
#include "services/api/unresolved_writes.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <cmath>

namespace {

class CustomerPaymentForm : public QWidget {
public:
    // Builds the widgets, then looks up an earlier payment if one is held. target_ has to stay
    // declared before key_: members are initialised in declaration order and keyFor reads target_.
    CustomerPaymentForm(CorvantaModalRoute* route, qint64 id, const QString& name, double balance, std::shared_ptr<bool> wrote)
        : route_(route), id_(id), target_(MoneyWriteTarget::customerDebt(id)), key_(UnresolvedWrites::keyFor(target_)),
          wrote_(std::move(wrote)) {
        using R = CorvantaRole;
        setObjectName(QStringLiteral("customerPayment"));
        auto* header = corvantaSheetHeader(QCoreApplication::translate("CustomerPaymentSheet", "Enregistrer un paiement"), QString(), LucideIcons::banknote,
                                           [this] { route_->closeWithoutValue(); }, R::color(CorvantaKitColors::emerald));
        if (auto* close = header->findChild<QWidget*>(QStringLiteral("sheetClose")))
            close->setObjectName(QStringLiteral("customerPaymentClose"));
        auto* who = new CorvantaText(name, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
        // Only a balance above zero takes the danger colour: 12.00 does, while 0.00 and -3.50 are
        // emerald.
        auto* shown = new CorvantaText(CustomerPaymentSheet::balanceText(balance), CorvantaType::font(TypeStyle::bodyStrong),
                                       R::color(balance > 0 ? CorvantaColors::danger : CorvantaKitColors::emerald));
        shown->setObjectName(QStringLiteral("customerPaymentBalance"));
        amount_ = new QLineEdit;
        amount_->setObjectName(QStringLiteral("customerPaymentAmount"));
        amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        note_ = new QLineEdit(QCoreApplication::translate("CustomerPaymentSheet", "Paiement client"));
        note_->setObjectName(QStringLiteral("customerPaymentNote"));
        error_ = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::statusDangerFg));
        error_->setObjectName(QStringLiteral("customerPaymentError"));
        error_->hide();
        submit_ = new CorvantaButton(QCoreApplication::translate("CustomerPaymentSheet", "Valider"), CorvantaButton::Look::filled, R::color(R::textPrimary));
        submit_->setObjectName(QStringLiteral("customerPaymentSubmit"));
        connect(submit_, &QPushButton::clicked, this, &CustomerPaymentForm::save);
        connect(amount_, &QLineEdit::returnPressed, this, &CustomerPaymentForm::save);
        const auto label = [](const QString& t) {
            return new CorvantaText(t, CorvantaType::font(TypeStyle::label), R::color(R::textBody));
        };
        setLayout(columnLayout({header, who, shown, layoutSpace(CorvantaSpace::sm), label(QCoreApplication::translate("CustomerPaymentSheet", "Montant *")), amount_,
                                label(QStringLiteral("Note")), note_, error_, layoutSpace(CorvantaSpace::sm), submit_},
                               CorvantaSpace::sm, {CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg}));
        amount_->setFocus();
        // Kept last: resolvePrevious disables submit_, writes to error_ and may clear amount_, so
        // all three must exist by then.
        if (UnresolvedWrites::held(target_)) resolvePrevious();
    }

    // A payment of this customer whose answer was lost: looked up under its
    // key before the sheet takes another one.
    void resolvePrevious() {
        *wrote_ = true; // the list behind shows the outcome, whatever it was
        // Locks the form just as a payment under way does, so no new one starts before the earlier
        // one is looked up.
        setSaving(true);
        showError(QCoreApplication::translate("CustomerPaymentSheet", "Vérification du paiement précédent…"));
        // The form may be gone when the answer arrives; the pointer is then null and the callback
        // does nothing.
        QPointer<CustomerPaymentForm> self(this);
        UnresolvedWrites::resolve(target_, this, [self](UnresolvedWrites::Previous previous) {
            if (!self) return;
            self->setSaving(false);
            if (previous == UnresolvedWrites::Previous::recorded) {
                // Recorded: that was the payment. The balance shown is not the record's.
                self->showError(QCoreApplication::translate("CustomerPaymentSheet",
                                                            "Le paiement précédent a bien été enregistré : fermez pour voir le solde à jour."));
                self->amount_->clear();
                // Must follow setSaving(false), which turns the button back on.
                self->submit_->setEnabled(false);
                // Stays set for the life of the form, so another payment needs the sheet to be
                // opened again.
                self->recordedBefore_ = true;
                return;
            }
            // Not recorded (the key stays for a write still under way), or not
            // known yet: a payment now goes under the same key, recorded once.
            self->showError(previous == UnresolvedWrites::Previous::unknown ? IdempotentWrite::unknownOutcomeText() : QString());
        });
    }

private:
    void save() {
        // Enter in the amount field gets here even while the button is off, so these flags, not
        // the button, keep a second request from starting.
        if (saving_ || recordedBefore_) return;
        const auto amount = CustomerPaymentSheet::parseAmount(amount_->text());
        // Refused before anything is locked or sent, so the amount can be corrected at once.
        if (!amount) return showError(QCoreApplication::translate("CustomerPaymentSheet", "Montant invalide"));
        setSaving(true);
        showError({});
        QPointer<CustomerPaymentForm> self(this);
        CustomersApi::recordCustomerPayment(
            id_, note_->text().trimmed(), *amount, this,
            UnresolvedWrites::settled(target_, key_, [self](ApiActionResult r) {
                if (!self) return;
                // Comes first so that the close lock is off before close(true), and so that the
                // form is usable again after a failure.
                self->setSaving(false);
                // Its outcome unknown, the payment may have been made: what the sheet leaves is read again.
                if (self->key_.held()) *self->wrote_ = true;
                // Success closes with true. A failure leaves the sheet open with the typed values
                // in place, ready for another press.
                if (r.success) return self->route_->close(true);
                // A missing error and an empty one are treated alike: both show the general
                // "Erreur".
                const QString e = r.error.value_or(QString());
                self->showError(e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e);
            }),
            key_);
    }
    // Moves the guard, the button and the close lock together. Each call with true needs one with
    // false when the answer comes, or the sheet would stay locked.
    void setSaving(bool on) {
        saving_ = on;
        submit_->setBusy(on);
        submit_->setEnabled(!on);
        route_->setCloseLocked(on);
    }
    // An empty text hides the line, so showError({}) clears the previous message.
    void showError(const QString& text) {
        error_->setText(text);
        error_->setVisible(!text.isEmpty());
    }

    CorvantaModalRoute* route_;
    qint64 id_;
    MoneyWriteTarget target_;
    // Kept while a payment's outcome is unknown, so that "Valider" again, in
    // this sheet or a new one, never pays twice.
    MoneyWriteKey key_;
    std::shared_ptr<bool> wrote_; // a payment may have been recorded: what the sheet leaves must be read again
    bool recordedBefore_ = false;
    bool saving_ = false;
    QLineEdit* amount_;
    QLineEdit* note_;
    CorvantaText* error_;
    CorvantaButton* submit_;
};

} // namespace

// "12,50" becomes "12.50" and gives 12.5. "1,234.50" becomes "1.234.50" and is refused, as is an
// empty field.
std::optional<double> CustomerPaymentSheet::parseAmount(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

void CustomerPaymentSheet::forgetUnresolvedForTesting() { UnresolvedWrites::forgetForTesting(); }

// QString::number ignores the locale, so the decimal sign stays a point beside the French text.
QString CustomerPaymentSheet::balanceText(double balance) {
    return QCoreApplication::translate("CustomerPaymentSheet", "Solde actuel : %1").arg(QString::number(balance, 'f', 2));
}

CorvantaModalRoute* CustomerPaymentSheet::open(QWidget* context, qint64 customerId, const QString& name, double balance,
                                               std::function<void(std::optional<bool>)> onResult) {
    // Closed after a payment whose outcome was unknown, or found recorded, the
    // sheet answers as after a saved one: the screens behind read the balance again.
    auto wrote = std::make_shared<bool>(false);
    return Sheet::open<bool>(
        context, Sheet::Kind::form,
        [customerId, name, balance, wrote](CorvantaModalRoute* route) {
            return new CustomerPaymentForm(route, customerId, name, balance, wrote);
        },
        [wrote, onResult = std::move(onResult)](std::optional<bool> saved) {
            // !saved tests for a missing value, not for false. With wrote set, a dismissal is
            // reported as true; with wrote unset it passes through as no value.
            if (onResult) onResult(*wrote && !saved ? std::optional<bool>(true) : saved);
        });
}
