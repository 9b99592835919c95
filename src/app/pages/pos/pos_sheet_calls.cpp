#include "app/pages/pos/pos_sheet_calls.h"

#include "app/widgets/scan_choice_sheet.h"

namespace PosSheetCalls {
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
PrinterSettings& a4PrinterSettings() { static PrinterSettings f; return f; }

void installDefaults() {
    scanModeChoice() = [](QWidget* context, std::function<void(std::optional<ScanCaptureMode>)> done) {
        ScanChoiceSheet::show(context, std::move(done));
    };
    // The payment, quantity, customer, success, batch-scan and register sheets
    // install themselves here as they land.
}
} // namespace PosSheetCalls
