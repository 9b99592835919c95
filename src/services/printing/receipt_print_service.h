#pragma once

#include "models/receipt_settings.h"
#include "services/printing/receipt_print_result.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Prints sale receipts, invoice receipts and template previews: an A4 PDF for
// the A4 printer, or an ESC/POS ticket for the receipt printer with the system
// print dialog on a receipt-sized page as the fallback.
class ReceiptPrintService : public QObject {
    Q_OBJECT
public:
    static ReceiptPrintService& instance();
    using PrintDone = std::function<void(ReceiptPrintResult)>;

    void printSaleReceipt(qint64 saleId, const QString& jobName, QObject* receiver, PrintDone done);
    void printInvoiceReceipt(qint64 invoiceId, const QString& jobName, QObject* receiver, PrintDone done);
    // Never sends ESC/POS itself: the template preview tries the receipt printer first.
    void printHtml(const QString& html, const QString& jobName, const std::optional<ReceiptSettings>& settings,
                   QObject* receiver, PrintDone done);

private:
    ReceiptPrintService() = default;
    void thermalOrSystemPrint(const QString& html, const QString& jobName, const ReceiptSettings& settings, PrintDone done);
    void printThermalSystemHtml(const QString& html, const QString& jobName, const ReceiptSettings& settings, PrintDone done);
};

// Where a report's PDF comes from: its address, and its HTML (given, or
// fetched when needed) to convert when the address gives no PDF.
struct ReportPdfSource {
    QString pdfUrl;
    std::optional<QString> html;
    std::function<void(QObject* receiver, std::function<void(std::optional<QString>)>)> fetchHtml;
};

// A4 documents and reports.
class DocumentPrintService : public QObject {
    Q_OBJECT
public:
    static DocumentPrintService& instance();
    using PrintDone = std::function<void(ReceiptPrintResult)>;

    void printPdfBytes(const QByteArray& pdf, const QString& jobName, QObject* receiver, PrintDone done);
    void printHtmlA4(const QString& html, const QString& jobName, QObject* receiver, PrintDone done);
    void resolveReportPdfBytes(const ReportPdfSource& source, QObject* receiver,
                               std::function<void(std::optional<QByteArray>)> done);
    void printReport(const ReportPdfSource& source, const QString& jobName, QObject* receiver, PrintDone done);

private:
    DocumentPrintService() = default;
};

// The text of a print message in the interface language.
