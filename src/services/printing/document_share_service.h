#pragma once

#include "models/receipt_settings.h"
#include "services/printing/receipt_print_service.h"

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

// The outcome of every share.
struct DocumentShareResult {
    bool success = false;
    bool cancelled = false;
    std::optional<QString> message;

    static DocumentShareResult ok() { return {true, false, std::nullopt}; }
    static DocumentShareResult cancel() { return {false, true, std::nullopt}; }
    static DocumentShareResult failure(const QString& message) { return {false, false, message}; }
    bool operator==(const DocumentShareResult&) const = default;
};

// Receipts, invoices and reports leave the application as PDF files.
class DocumentShareService : public QObject {
    Q_OBJECT
public:
    static DocumentShareService& instance();
    using ShareDone = std::function<void(DocumentShareResult)>;

    // `origin` is the screen rectangle of the control that asked; the desktop
    // share sheet opens without it.
    void shareSaleReceipt(qint64 saleId, const std::optional<QString>& saleNumber, const QRect& origin,
                          QObject* receiver, ShareDone done);
    void shareReceiptHtml(const QString& html, const QString& fileName, const ReceiptSettings& settings,
                          const QRect& origin, const QString& subject, const QString& text, QObject* receiver,
                          ShareDone done);
    void shareInvoicePdf(qint64 invoiceId, const QString& invoiceNumber, const QRect& origin, QObject* receiver,
                         ShareDone done);
    void shareInvoiceReceipt(qint64 invoiceId, const QString& invoiceNumber, const QRect& origin, QObject* receiver,
                             ShareDone done);
    void sharePdfFromUrl(const QString& url, const QString& fileName, const QRect& origin, const QString& subject,
                         const QString& text, QObject* receiver, ShareDone done);
    void shareReport(const ReportPdfSource& source, const QRect& origin, const QString& title, QObject* receiver,
                     ShareDone done);

    // A name that is safe as one file name: no separators, no reserved or
    // control characters, no leading dots, blanks as "_".
    static QString safeFilename(const QString& text);
    // The temporary folder the shared files are written to (test seam).
    static void setShareDirectoryForTesting(const QString& directory);

private:
    DocumentShareService() = default;
    void shareBytes(const QByteArray& bytes, const QString& fileName, const QRect& origin, const QString& subject,
                    const QString& text, ShareDone done);
};
