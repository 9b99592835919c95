/*
 * Takes a receipt, invoice or report from its source to a printer and reports one
 * ReceiptPrintResult. Receipt HTML goes to the A4 printer, to the receipt printer, or to the
 * system print dialog, depending on its format, the settings and whether a receipt printer is
 * configured. Reports become PDF bytes first, from an address or from HTML, and then take the A4
 * path. The work runs through callbacks: the caller's receiver is tied to the final callback,
 * while the services act as receivers for the steps between.
 */
#include "services/printing/receipt_print_service.h"
#include "services/printing/receipt_settings_cache.h"

#include "services/printing/a4_printer_service.h"
#include "services/printing/print_callbacks.h"
#include "services/printing/print_platform.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_format_utils.h"
#include "services/printing/thermal_printer_service.h"

#include <QPointer>
#include <QTimer>
#include <QCoreApplication>


namespace {
using PrintCallbacks::guarded;
using PrintCallbacks::later;

// The address provider may be unset; the base is then empty.
QString baseUrl() {
    const auto& b = PrintingBackend::instance();
    return b.apiBaseUrl ? b.apiBaseUrl() : QString();
}
} // namespace

// ---------------------------------------------------------------- receipts

ReceiptPrintService& ReceiptPrintService::instance() {
    // The object is never deleted, so the callbacks that capture this stay valid however late they
    // run.
    static ReceiptPrintService* service = new ReceiptPrintService();
    return *service;
}

// Two requests follow one another: the HTML, then the settings, since both are needed to choose
// between A4 and thermal. Missing and blank HTML end the print before the settings are asked for.
void ReceiptPrintService::printSaleReceipt(qint64 saleId, const QString& jobName, QObject* receiver, PrintDone done) {
    const auto finish = guarded<ReceiptPrintResult>(receiver, std::move(done));
    const auto& backend = PrintingBackend::instance();
    backend.fetchReceiptHtml(saleId, this, [this, jobName, finish](std::optional<QString> html) {
        if (!html || html->trimmed().isEmpty()) {
            return finish(ReceiptPrintResult::failure(
                QCoreApplication::translate("ReceiptPrintService", "Impossible de charger le ticket")));
        }
        // The HTML is copied into the callback because the outer parameter is gone once that
        // callback returns, and the settings may arrive after that.
        PrintingBackend::instance().resolveReceiptSettings(this, [this, html = *html, jobName, finish](ReceiptSettings settings) {
            if (receiptPreviewIsA4Format(html, settings)) {
                return DocumentPrintService::instance().printHtmlA4(html, jobName, this, finish);
            }
            thermalOrSystemPrint(html, jobName, settings, finish);
        });
    });
}

void ReceiptPrintService::printHtml(const QString& html, const QString& jobName,
                                    const std::optional<ReceiptSettings>& settings, QObject* receiver, PrintDone done) {
    const auto finish = guarded<ReceiptPrintResult>(receiver, std::move(done));
    // The format check gets the settings exactly as passed, possibly none. The fallback to cached
    // settings, and then to defaults, applies to the thermal path below.
    if (receiptPreviewIsA4Format(html, settings)) return DocumentPrintService::instance().printHtmlA4(html, jobName, this, finish);
    const ReceiptSettings s = settings ? *settings : cachedReceiptSettings().value_or(ReceiptSettings{});
    printThermalSystemHtml(html, jobName, s, finish);
}

void ReceiptPrintService::thermalOrSystemPrint(const QString& html, const QString& jobName,
                                               const ReceiptSettings& settings, PrintDone done) {
    auto& thermal = ThermalPrinterService::instance();
    // Both conditions must hold: a receipt meant for ESC/POS still goes to the system dialog when
    // no receipt printer is configured.
    if (receiptUsesEscPos(html, settings) && thermal.hasConfiguredPrinter()) {
        // The receipt printer's own outcome: a printer that cannot be reached
        // is said at once, naming it, rather than after a system dialog
        // nobody asked for.
        thermal.printHtml(html, this, std::move(done));
        return;
    }
    printThermalSystemHtml(html, jobName, settings, std::move(done));
}

void ReceiptPrintService::printThermalSystemHtml(const QString& html, const QString& jobName,
                                                 const ReceiptSettings& settings, PrintDone done) {
    auto& platform = PrintPlatform::instance();
    // Checked before any rendering, so no PDF is made on a device that cannot print it.
    if (!platform.isPrintingAvailable()) {
        return later<ReceiptPrintResult>(this, done, ReceiptPrintResult::failure(QCoreApplication::translate("ReceiptPrintService", "Impression non disponible sur cet appareil")));
    }
    const QString printError = QCoreApplication::translate("ReceiptPrintService", "Erreur lors de l'impression");
    const QString base = baseUrl();
    // The format gives the starting page, which is then fitted to this HTML. The base is needed
    // here already because the same one is used for fitting, for the PDF and for painting; the
    // three must agree or the content would not match its page.
    const ReceiptPageFormat page = fittedPageFor(html, receiptPageFormatFor(html, settings), base);
    const auto pdf = renderHtmlToPdf(html, page, base);
    if (!pdf) return later<ReceiptPrintResult>(this, done, ReceiptPrintResult::failure(printError));
    // Drawn on the printer as text, on the page the receipt needs.
    auto paint = [html, page, base](QPagedPaintDevice& printer) { return paintHtmlOn(printer, html, page, base); };
    // The platform receives both the PDF and the painter. The painter holds its own copies of the
    // HTML, page and base, so it can run after this method has returned. The answer has three
    // states: no value is an error, true is a finished print, and false is a dismissed dialog.
    platform.printDocument(jobName, *pdf, page, std::move(paint), [done, printError](std::optional<bool> printed) {
        if (!printed) return done(ReceiptPrintResult::failure(printError));
        done(*printed ? ReceiptPrintResult::ok() : ReceiptPrintResult::cancel());
    });
}

// An invoice arrives as a finished PDF, so neither the receipt settings nor the receipt printer is
// consulted; the bytes go to the A4 path unchanged.
void ReceiptPrintService::printInvoiceReceipt(qint64 invoiceId, const QString& jobName, QObject* receiver, PrintDone done) {
    const auto finish = guarded<ReceiptPrintResult>(receiver, std::move(done));
    const auto& backend = PrintingBackend::instance();
    backend.fetchAuthenticatedBytes(backend.invoicePdfUrl(invoiceId), this, [this, jobName, finish](std::optional<QByteArray> bytes) {
        // An answer that is not a PDF (a sign-in or error page) is no invoice.
        if (!bytes || bytes->isEmpty() || !looksLikePdf(*bytes)) {
            return finish(ReceiptPrintResult::failure(QCoreApplication::translate("ReceiptPrintService", "Impossible de charger le PDF facture")));
        }
        DocumentPrintService::instance().printPdfBytes(*bytes, jobName, this, finish);
    });
}

// ---------------------------------------------------------------- documents

DocumentPrintService& DocumentPrintService::instance() {
    static DocumentPrintService* service = new DocumentPrintService();
    return *service;
}

// This method and printHtmlA4 pass receiver and callback straight on without wrapping them, so the
// outcome is the one A4PrinterService gives.
void DocumentPrintService::printPdfBytes(const QByteArray& pdf, const QString& jobName, QObject* receiver, PrintDone done) {
    A4PrinterService::instance().printPdfBytes(pdf, jobName, receiver, std::move(done));
}

void DocumentPrintService::printHtmlA4(const QString& html, const QString& jobName, QObject* receiver, PrintDone done) {
    A4PrinterService::instance().printHtml(html, jobName, receiver, std::move(done));
}

// Tries the sources in a fixed order: the address, the given HTML, then the HTML fetcher. The
// callback gets no value when none of them yields a document.
void DocumentPrintService::resolveReportPdfBytes(const ReportPdfSource& source, QObject* receiver,
                                                 std::function<void(std::optional<QByteArray>)> done) {
    const auto finish = guarded<std::optional<QByteArray>>(receiver, std::move(done));
    // Holds a copy of the source, because it may run after the download has answered, when the
    // caller's reference can be gone.
    auto fromHtml = [this, source, finish] {
        // The shared last step for given, fetched and absent HTML, so blank or missing text ends
        // the same way in each case. The page is A4 whatever the HTML says.
        auto convert = [finish](std::optional<QString> html) {
            if (!html || html->trimmed().isEmpty()) return finish(std::nullopt);
            finish(renderHtmlToPdf(*html, a4PageFormat(), baseUrl()));
        };
        // Given HTML wins over the fetcher, even when it is blank; the fetcher is then not called.
        if (source.html) return later<std::optional<QString>>(this, convert, source.html);
        if (!source.fetchHtml) return later<std::optional<QString>>(this, convert, std::nullopt);
        source.fetchHtml(this, convert);
    };
    if (source.pdfUrl.isEmpty()) return fromHtml();
    PrintingBackend::instance().fetchAuthenticatedBytes(source.pdfUrl, this, [fromHtml, finish](std::optional<QByteArray> bytes) {
        // Bytes that are not a PDF count as a failed download and lead to the HTML instead of an
        // error. Either branch leads to finish, not both.
        if (bytes && !bytes->isEmpty() && looksLikePdf(*bytes)) return finish(*bytes);
        fromHtml();
    });
}

void DocumentPrintService::printReport(const ReportPdfSource& source, const QString& jobName, QObject* receiver,
                                       PrintDone done) {
    const auto finish = guarded<ReceiptPrintResult>(receiver, std::move(done));
    // The service itself is the receiver for resolving and printing; the caller's receiver is
    // bound in finish alone. Failing to obtain a PDF is reported here, while the outcome of the
    // print comes from printPdfBytes.
    resolveReportPdfBytes(source, this, [this, jobName, finish](std::optional<QByteArray> pdf) {
        if (!pdf || pdf->isEmpty()) return finish(ReceiptPrintResult::failure(QStringLiteral("Impossible de charger le rapport")));
        printPdfBytes(*pdf, jobName, this, finish);
    });
}
