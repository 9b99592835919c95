#include "app/pages/customers/customer_payment_sheet.h"

#include "app/kit/sheet.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_sheet_header.h"
#include "app/widgets/layout_builders.h"
#include "services/api/customers_api.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <cmath>

namespace {

class CustomerPaymentForm : public QWidget {
public:
    CustomerPaymentForm(CorvantaModalRoute* route, qint64 id, const QString& name, double balance)
        : route_(route), id_(id) {
        using R = CorvantaRole;
        setObjectName(QStringLiteral("customerPayment"));
        auto* header = corvantaSheetHeader(QCoreApplication::translate("CustomerPaymentSheet", "Enregistrer un paiement"), QString(), LucideIcons::banknote,
                                           [this] { route_->closeWithoutValue(); }, R::color(CorvantaKitColors::emerald));
        if (auto* close = header->findChild<QWidget*>(QStringLiteral("sheetClose")))
            close->setObjectName(QStringLiteral("customerPaymentClose"));
        auto* who = new CorvantaText(name, CorvantaType::font(TypeStyle::caption), R::color(R::textMuted));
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
    }

private:
    void save() {
        if (saving_) return;
        const auto amount = CustomerPaymentSheet::parseAmount(amount_->text());
        if (!amount) return showError(QCoreApplication::translate("CustomerPaymentSheet", "Montant invalide"));
        setSaving(true);
        showError({});
        QPointer<CustomerPaymentForm> self(this);
        CustomersApi::recordCustomerPayment(
            id_, note_->text().trimmed(), *amount, this,
            [self](ApiActionResult r) {
                if (!self) return;
                self->setSaving(false);
                if (r.success) return self->route_->close(true);
                const QString e = r.error.value_or(QString());
                self->showError(e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e);
            },
            key_);
    }
    void setSaving(bool on) {
        saving_ = on;
        submit_->setBusy(on);
        submit_->setEnabled(!on);
        route_->setCloseLocked(on);
    }
    void showError(const QString& text) {
        error_->setText(text);
        error_->setVisible(!text.isEmpty());
    }

    CorvantaModalRoute* route_;
    qint64 id_;
    // Kept while a payment's outcome is unknown, so that "Valider" again never pays twice.
    MoneyWriteKey key_;
    bool saving_ = false;
    QLineEdit* amount_;
    QLineEdit* note_;
    CorvantaText* error_;
    CorvantaButton* submit_;
};

} // namespace

std::optional<double> CustomerPaymentSheet::parseAmount(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

QString CustomerPaymentSheet::balanceText(double balance) {
    return QCoreApplication::translate("CustomerPaymentSheet", "Solde actuel : %1").arg(QString::number(balance, 'f', 2));
}

CorvantaModalRoute* CustomerPaymentSheet::open(QWidget* context, qint64 customerId, const QString& name, double balance,
                                               std::function<void(std::optional<bool>)> onResult) {
    return Sheet::open<bool>(
        context, Sheet::Kind::form,
        [customerId, name, balance](CorvantaModalRoute* route) { return new CustomerPaymentForm(route, customerId, name, balance); },
        std::move(onResult));
}
