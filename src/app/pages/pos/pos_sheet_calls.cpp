/*
 * Holds the replaceable functions through which the point of sale opens its sheets, and fills them
 * with the real ones. Each accessor returns a reference to one shared slot, so an assignment
 * through it is seen by every later caller. installDefaults overwrites the slots it knows;
 * installMissingDefaults does the same but puts back what was held before. The lambdas translate
 * between the screen's plain structures and the types each sheet wants, and pass the sheet's
 * answer on to the caller's callback.
 */
#include "app/pages/pos/pos_sheet_calls.h"

#include "app/pages/pos/pos_scan_helper.h"
#include "app/pages/pos/register/pos_register_sheets.h"
#include "app/pages/pos/sheets/pos_batch_scan_screen.h"
#include "app/pages/pos/sheets/pos_payment_sheet.h"
#include "app/pages/pos/sheets/pos_quantity_sheet.h"
#include "app/pages/pos/sheets/pos_quick_customer_sheet.h"
#include "app/pages/pos/sheets/pos_sale_success_sheet.h"
#include "app/widgets/scan_choice_sheet.h"

namespace PosSheetCalls {
// Each slot is a function-local static: it is made empty on the first call and lives until the
// program ends. A caller tests it before use, as calling an empty std::function throws.
PaymentSheet& paymentSheet() { static PaymentSheet f; return f; }
SuccessSheet& successSheet() { static SuccessSheet f; return f; }
QuantitySheet& quantitySheet() { static QuantitySheet f; return f; }
QuickCustomerSheet& quickCustomerSheet() { static QuickCustomerSheet f; return f; }
BatchScan& batchScan() { static BatchScan f; return f; }
ScanModeChoice& scanModeChoice() { static ScanModeChoice f; return f; }
OpenRegister& openRegisterSheet() { static OpenRegister f; return f; }
CloseRegister& closeRegisterSheet() { static CloseRegister f; return f; }
ReceiptViewer& receiptViewer() { static ReceiptViewer f; return f; }
PrinterSettings& thermalPrinterSettings() { static PrinterSettings f; return f; }
// Same type as the slot above but a separate static, so each printer's settings can be replaced
// alone.
PrinterSettings& a4PrinterSettings() { static PrinterSettings f; return f; }

// Works in three steps: copy every slot, install all defaults, put back the copies that were not
// empty. With a scripted quantitySheet and an empty paymentSheet, the scripted one survives and
// the payment slot ends with the real sheet.
void installMissingDefaults() {
    // What is already in a slot (a test's scripted sheet) stays.
    const auto keepHeld = [](auto& slot) { return std::function<void()>([&slot, held = slot] { if (held) slot = held; }); };
    // Must be built before installDefaults runs, because each entry copies its slot at this
    // moment. A slot left out of this list would lose what it held to the default.
    const std::function<void()> restore[] = {
        keepHeld(paymentSheet()),       keepHeld(successSheet()),       keepHeld(quantitySheet()),
        keepHeld(quickCustomerSheet()), keepHeld(batchScan()),          keepHeld(scanModeChoice()),
        keepHeld(openRegisterSheet()),  keepHeld(closeRegisterSheet()), keepHeld(receiptViewer()),
        keepHeld(thermalPrinterSettings()), keepHeld(a4PrinterSettings()),
    };
    installDefaults();
    for (const auto& r : restore) r();
}

// Replaces whatever the slots set below contain. receiptViewer and the two printer settings slots
// are not set here and keep their value.
void installDefaults() {
    scanModeChoice() = [](QWidget* context, std::function<void(std::optional<ScanCaptureMode>)> done) {
        ScanChoiceSheet::show(context, std::move(done));
    };
    paymentSheet() = [](QWidget* context, const PosCheckoutSummary& sale, const QString& symbol,
                        std::function<void(std::optional<PosCheckoutPayment>)> done) {
        PosPaymentRequest request;
        request.total = sale.total;
        request.currencySymbol = symbol;
        request.allowCredit = sale.allowCredit;
        request.customerLabel = sale.customerLabel;
        // Left unset for a zero discount, so the request tells "no discount" from an amount.
        if (sale.discount > 0) request.discount = sale.discount;
        PosPaymentSheet::show(context, request, [done](std::optional<PosPaymentResult> r) {
            // No result means no payment was made; the caller gets an empty answer instead of a
            // default payment of 0 in cash.
            if (!r) return done(std::nullopt);
            PosCheckoutPayment p;
            p.paymentMethod = r->paymentMethod;
            p.amountPaid = r->amountPaid;
            // A reference of spaces counts as none, and others are trimmed: " A12 " is handed on
            // as "A12".
            if (r->paymentReference && !r->paymentReference->trimmed().isEmpty())
                p.paymentReference = r->paymentReference->trimmed();
            p.isCredit = r->isCredit;
            // The list is set only when it has entries, so a payment made in one go carries none.
            // An entry gets a "reference" key only if it has one.
            if (r->payments && !r->payments->isEmpty()) {
                QJsonArray list;
                for (const auto& s : *r->payments) {
                    QJsonObject entry{{QStringLiteral("method"), s.method}, {QStringLiteral("amount"), s.amount}};
                    if (s.reference) entry.insert(QStringLiteral("reference"), *s.reference);
                    list.append(entry);
                }
                p.payments = list;
            }
            done(p);
        });
    };
    successSheet() = [](QWidget* context, const PosSuccessInfo& info, std::function<void()> closed) {
        PosSaleSuccessInfo s;
        s.saleId = info.saleId;
        s.saleNumber = info.saleNumber;
        s.total = info.total;
        s.amountPaid = info.amountPaid;
        s.change = info.change;
        s.remainingDue = info.remainingDue;
        s.currencySymbol = info.currencySymbol;
        s.paymentStatus = info.paymentStatus;
        PosSaleSuccessSheet::show(context, s, std::move(closed));
    };
    quantitySheet() = [](QWidget* context, const QJsonObject& product, std::function<void(std::optional<double>)> done) {
        PosQuantitySheet::open(context, product, std::move(done));
    };
    quickCustomerSheet() = [](QWidget* context, std::function<void(std::optional<QJsonObject>)> done) {
        PosQuickCustomerSheet::open(context, std::move(done));
    };
    batchScan() = [](QWidget* context, const QString& symbol, ScanCaptureMode mode, const PosProductList& products,
                     AddScanned add, std::function<void()> closed) {
        // Only an exact code adds to the cart; a part of a name is no code. The
        // catalogue's index answers, so the page gets no copy of the products.
        auto lookup = [products](const QList<QJsonObject>&, const QString& code) -> std::optional<QJsonObject> {
            // The captured product list keeps the lookup usable after this call has returned. A
            // negative index means that no product has this code.
            const int i = PosScanHelper::findExactIndex(products, code);
            return i < 0 ? std::nullopt : std::optional<QJsonObject>(products.at(i));
        };
        // The empty braces are the page's product list, which is why the lookup ignores its first
        // argument.
        PosBatchScanScreen::open(context, {symbol, mode, {}, std::move(add), lookup}, std::move(closed));
    };
    openRegisterSheet() = [](QWidget* context, const QList<QJsonObject>& shops, const QString& symbol,
                             std::optional<qint64> shop, std::function<void(std::optional<QJsonObject>)> done) {
        PosOpenRegisterSheet::show(context, shops, symbol, shop, std::move(done));
    };
    closeRegisterSheet() = [](QWidget* context, const QString& symbol, const QJsonObject& session,
                              std::function<void(std::optional<bool>)> done) {
        PosCloseRegisterSheet::show(context, symbol, session, std::move(done));
    };
}
} // namespace PosSheetCalls
