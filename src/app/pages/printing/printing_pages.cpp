/*
 * Connects the printing screens to the code that opens them, through routes in ScreenRegistry and
 * hooks assigned in PosSheetCalls. Both receipt routes and the receipt hook end in
 * ReceiptViewerScreen::open, while the two settings hooks open their sheets directly.
 */
#include "app/pages/printing/printing_pages.h"

#include "app/pages/pos/pos_sheet_calls.h"
#include "app/registry/document_routes.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/printing/a4_printer_settings_sheet.h"
#include "app/widgets/printing/receipt_viewer_screen.h"
#include "app/widgets/printing/thermal_printer_settings_sheet.h"

void registerPrintingPages() {
    // This route carries a bare sale id, so the viewer gets no sale number; the saleReceipt route
    // below passes the one from its request.
    ScreenRegistry::route(Routes::receiptViewer,
                          ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& saleId, RouteDone done) {
                              ReceiptViewerScreen::open(from, saleId, std::nullopt, [done] {
                                  // The caller may leave done empty, hence the test; closing the
                                  // viewer reports no result value.
                                  if (done) done(std::nullopt);
                              });
                          }));
    ScreenRegistry::route(Routes::saleReceipt,
                          ScreenRegistry::Handler<SaleReceiptRequest>([](QWidget* from, const SaleReceiptRequest& r, RouteDone done) {
                              ReceiptViewerScreen::open(from, r.saleId, r.saleNumber, [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
    PosSheetCalls::receiptViewer() = [](QWidget* context, qint64 saleId, const std::optional<QString>& saleNumber,
                                        std::function<void()> closed) {
        ReceiptViewerScreen::open(context, saleId, saleNumber, std::move(closed));
    };
    PosSheetCalls::thermalPrinterSettings() = [](QWidget* context) { ThermalPrinterSettingsSheet::open(context); };
    PosSheetCalls::a4PrinterSettings() = [](QWidget* context) { A4PrinterSettingsSheet::open(context); };
}
