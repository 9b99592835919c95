#pragma once

#include "app/kit/sheet_frame.h"
#include "models/pos_hardware_settings.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class CorvantaButton;
class CorvantaText;
class QCheckBox;
class QLineEdit;
class QScrollArea;
class QVariantAnimation;

// One entry of a payment split over two methods.
struct PosSplitPayment {
    QString method;
    double amount = 0;
    std::optional<QString> reference; // only on the first entry, never for cash
    bool operator==(const PosSplitPayment&) const = default;
};

// How the customer pays: what the sale completion sends as "payment_method",
// "amount_paid", "payment_reference", "is_credit" and "payments".
struct PosPaymentResult {
    QString paymentMethod;                 // the first method, also for a split and full credit
    double amountPaid = 0;                 // cash as typed (may exceed the total); the total for a split; 0 on full credit
    std::optional<QString> paymentReference;
    bool isCredit = false;                 // full credit, or an instalment that leaves a debt
    std::optional<QList<PosSplitPayment>> payments; // a split only

    // The "payments" array of the sale body ({"method", "amount"[, "reference"]}).
    QJsonArray paymentsJson() const;
    // Every method the money came in by: the first, then each split entry's.
    QStringList methods() const;
    // The drawer opens when any of the methods asks for it, so a card + cash
    // split opens it as a cash sale does. Hand this method to the drawer rule.
    QString drawerPaymentMethod(const PosCashDrawerSettings& drawer) const;
    bool opensCashDrawer(const PosCashDrawerSettings& drawer) const;
};

// The label of a payment method's wire value in the interface language; an
// unknown value is returned as it is.
QString posPayMethodLabel(const QString& value);

// ---- The sheet's arithmetic, free of widgets. All checks are in cents.
struct PosPaymentInput {
    double total = 0;
    bool allowCredit = false;
    QString method = QStringLiteral("cash");
    QString method2 = QStringLiteral("card");
    bool split = false;
    QString amountText;                    // amount received / paid now / first split amount
    QString amount2Text = QStringLiteral("0.00");
    QString referenceText;
};

struct PosPaymentFigures {
    qint64 totalCents = 0;
    qint64 receivedCents = 0;
    qint64 amount2Cents = 0;
    qint64 trancheCents = 0;   // what this payment takes now
    qint64 remainingCents = 0; // what stays due
    qint64 changeCents = 0;
    bool isPartial = false;    // with a customer: a debt remains
    bool showsAmountField = false;
};
PosPaymentFigures posPaymentFigures(const PosPaymentInput& in);

enum class PosPaymentRefusal { none, instalmentMissing, splitTotalMismatch, splitAmountNotPositive, cashInsufficient };

struct PosPaymentDecision {
    std::optional<PosPaymentResult> result;
    PosPaymentRefusal refusal = PosPaymentRefusal::none;
};
// What confirming does with this input: a result, or a refusal; nothing at
// all for full credit without a customer.
PosPaymentDecision posPaymentDecide(const PosPaymentInput& in, bool fullCredit = false);
QString posPaymentRefusalText(PosPaymentRefusal refusal, double total, const QString& currencySymbol);

// Quick amounts, as the text written into the amount field.
namespace PosQuickAmounts {
QString tranche(double amount, double total);     // clamped to [0, total]
QString roundUp(double total);                    // next multiple of 100: 1234.50 -> 1300.00
// The split pre-fill: two halves that add up to the total exactly (10.01 -> 5.01 + 5.00).
std::pair<QString, QString> splitHalves(double total);
QString splitRemainder(double total, const QString& firstAmountText); // total − first, clamped
} // namespace PosQuickAmounts

// What the payment flow hands the sheet.
struct PosPaymentRequest {
    double total = 0;                      // the amount due, taken when the sheet opens
    QString currencySymbol;
    bool allowCredit = false;              // a customer is selected
    std::optional<QString> customerLabel;  // the selected customer's label
    std::optional<double> discount;        // the cart discount the sale records, shown under the total
};

// The checkout sheet. Opened by the point of sale's payment flow:
//
//   PosPaymentSheet::show(this, {total, symbol, customerSelected, label},
//                         [this](std::optional<PosPaymentResult> r) { if (r) completeSale(*r); });
//
// onResult runs once: with the payment when the cashier confirmed, with no
// value when the sheet was closed (close button, Escape, tap outside, drag).
// A second confirmation never reaches it. The sheet sends nothing itself.
class PosPaymentSheet : public SheetFrame {
    Q_OBJECT
public:
    static CorvantaModalRoute* show(QWidget* context, const PosPaymentRequest& request,
                                    std::function<void(std::optional<PosPaymentResult>)> onResult);

    PosPaymentSheet(CorvantaModalRoute* route, const PosPaymentRequest& request, QWidget* parent = nullptr);
    ~PosPaymentSheet() override;

    PosPaymentInput input() const;
    bool isSubmitting() const { return submitting_; }
    void setMethod(const QString& method);
    void setMethod2(const QString& method);
    void toggleSplitPayment(bool on);
    void confirm(bool fullCredit = false);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void refresh();
    void layoutMethodGrid();
    void setTrancheAmount(double amount);
    void scrollToAmountField();

    CorvantaModalRoute* route_;
    PosPaymentRequest request_;
    QString method_ = QStringLiteral("cash");
    QString method2_ = QStringLiteral("card");
    bool split_ = false;
    bool submitting_ = false;
    int gridColumns_ = 0;

    QScrollArea* scroll_ = nullptr;
    QVariantAnimation* scrollAnim_ = nullptr;
    QWidget* methodGrid_ = nullptr;
    QList<QWidget*> methodTiles_;
    QList<QWidget*> method2Chips_;
    QWidget* splitRow_ = nullptr;
    QCheckBox* splitSwitch_ = nullptr;
    CorvantaText* trancheHeading_ = nullptr;
    QWidget* amountBlock_ = nullptr;
    CorvantaText* amountLabel_ = nullptr;
    QLineEdit* amountEdit_ = nullptr;
    QWidget* quickHalf_ = nullptr;
    QWidget* quickThird_ = nullptr;
    QWidget* quickRound_ = nullptr;
    QWidget* secondBlock_ = nullptr;
    CorvantaText* amount2Label_ = nullptr;
    QLineEdit* amount2Edit_ = nullptr;
    QWidget* summary_ = nullptr;
    QWidget* changeBox_ = nullptr;
    CorvantaText* changeValue_ = nullptr;
    QWidget* referenceBlock_ = nullptr;
    QLineEdit* referenceEdit_ = nullptr;
    CorvantaButton* confirmButton_ = nullptr;
    CorvantaButton* fullCreditButton_ = nullptr;
};
