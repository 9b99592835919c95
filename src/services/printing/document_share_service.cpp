/*
 * Shares receipts, invoices and reports as PDF through the platform, with printing as the last
 * resort. A receipt is fetched as HTML and rendered, an invoice is downloaded, a report is
 * resolved by the print service, and all three end in shareBytes(). That method first tries a
 * direct share, then a file written to disk, then the print function. The caller's callback is
 * wrapped once by guarded() against a dead receiver, and the inner calls pass the service itself
 * as receiver along with the wrapped callback.
 */
#include "services/printing/document_share_service.h"
#include "services/printing/receipt_settings_cache.h"

#include "services/printing/print_callbacks.h"
#include "services/printing/print_platform.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_format_utils.h"

#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

namespace {
using PrintCallbacks::guarded;

void later(std::function<void(DocumentShareResult)> done, DocumentShareResult r) {
    PrintCallbacks::later(&DocumentShareService::instance(), std::move(done), std::move(r));
}

// Empty means that the system's temporary directory is used.
QString& shareDirectory() {
    static QString dir;
    return dir;
}

// " F-12 " gives "F-12"; a missing or blank number with id 42 gives "42", so file names and
// subjects are never left without a number.
QString numberOr(const std::optional<QString>& number, qint64 id) {
    const QString n = number ? number->trimmed() : QString();
    return n.isEmpty() ? QString::number(id) : n;
}
} // namespace

DocumentShareService& DocumentShareService::instance() {
    static DocumentShareService* service = new DocumentShareService();
    return *service;
}

void DocumentShareService::setShareDirectoryForTesting(const QString& directory) { shareDirectory() = directory; }

// "../a  b:c" first becomes ".._a_b_c" and then "_a_b_c" once the leading dots are gone. A run of
// spaces gives one underscore, while each reserved character gives its own.
QString DocumentShareService::safeFilename(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool inSpace = false;
    for (QChar c : text) {
        if (c.isSpace()) {
            if (!inSpace) out.append(u'_');
            inSpace = true;
            continue;
        }
        inSpace = false;
        static const QString reserved = QStringLiteral("\\/:*?\"<>|");
        // Invisible format characters are replaced too, because they can change how a name is
        // displayed. Tabs and line breaks never get here, as they count as spaces above.
        if (reserved.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            out.append(u'_');
        } else {
            out.append(c);
        }
    }
    out = out.trimmed();
    // "." and ".." are folders, and a leading dot hides the file.
    while (out.startsWith(u'.')) out.remove(0, 1);
    // The extension is added after this cut, so a full name can be 154 characters long with
    // ".pdf".
    if (out.size() > 150) out.truncate(150);
    return out.isEmpty() ? QStringLiteral("document") : out;
}

// Two answers are awaited in turn, the HTML and then the receipt settings. The values needed later
// are captured by copy, since the arguments are gone when the answers come.
void DocumentShareService::shareSaleReceipt(qint64 saleId, const std::optional<QString>& saleNumber, const QRect& origin,
                                            QObject* receiver, ShareDone done) {
    const auto finish = guarded<DocumentShareResult>(receiver, std::move(done));
    const auto& backend = PrintingBackend::instance();
    backend.fetchReceiptHtml(saleId, this, [this, saleId, saleNumber, origin, finish](std::optional<QString> html) {
        if (!html || html->trimmed().isEmpty()) return finish(DocumentShareResult::failure(QStringLiteral("Impossible de charger le ticket")));
        const QString number = numberOr(saleNumber, saleId);
        PrintingBackend::instance().resolveReceiptSettings(this, [this, html = *html, number, origin, finish](ReceiptSettings settings) {
            shareReceiptHtml(html, QStringLiteral("Ticket_") + number + QStringLiteral(".pdf"), settings, origin,
                             QStringLiteral("Ticket de vente ") + number,
                             QStringLiteral("Ticket de vente Corvanta — ") + number, this, finish);
        });
    });
}

void DocumentShareService::shareReceiptHtml(const QString& html, const QString& fileName, const ReceiptSettings& settings,
                                            const QRect& origin, const QString& subject, const QString& text,
                                            QObject* receiver, ShareDone done) {
    const auto finish = guarded<DocumentShareResult>(receiver, std::move(done));
    const auto& backend = PrintingBackend::instance();
    // Rendering runs inside this call, and the page format follows from the content as well as the
    // settings.
    const auto pdf = renderHtmlToPdf(html, receiptPageFormatFor(html, settings), backend.apiBaseUrl ? backend.apiBaseUrl() : QString());
    // Posted, because the caller may still be inside its own call.
    if (!pdf) return later(finish, DocumentShareResult::failure(QStringLiteral("Erreur lors de la préparation du PDF")));
    shareBytes(*pdf, fileName, origin, subject, text, finish);
}

// `done` is passed on unwrapped, as sharePdfFromUrl() does the guarding.
void DocumentShareService::shareInvoicePdf(qint64 invoiceId, const QString& invoiceNumber, const QRect& origin,
                                           QObject* receiver, ShareDone done) {
    const QString number = numberOr(invoiceNumber, invoiceId);
    sharePdfFromUrl(PrintingBackend::instance().invoicePdfUrl(invoiceId), QStringLiteral("Facture_") + number + QStringLiteral(".pdf"),
                    origin, QStringLiteral("Facture ") + number, QStringLiteral("Document Corvanta — ") + number, receiver,
                    std::move(done));
}

// Shares the same PDF under the same name as shareInvoicePdf(); there is no separate receipt
// layout for invoices.
void DocumentShareService::shareInvoiceReceipt(qint64 invoiceId, const QString& invoiceNumber, const QRect& origin,
                                               QObject* receiver, ShareDone done) {
    shareInvoicePdf(invoiceId, invoiceNumber, origin, receiver, std::move(done));
}

void DocumentShareService::sharePdfFromUrl(const QString& url, const QString& fileName, const QRect& origin,
                                           const QString& subject, const QString& text, QObject* receiver, ShareDone done) {
    const auto finish = guarded<DocumentShareResult>(receiver, std::move(done));
    PrintingBackend::instance().fetchAuthenticatedBytes(url, this, [this, fileName, origin, subject, text, finish](std::optional<QByteArray> bytes) {
        if (!bytes || bytes->isEmpty()) return finish(DocumentShareResult::failure(QStringLiteral("Impossible de télécharger le PDF")));
        // A download can succeed and still bring something else, such as an error page, which
        // would otherwise be shared under a .pdf name.
        if (!looksLikePdf(*bytes)) return finish(DocumentShareResult::failure(QStringLiteral("Le fichier reçu n'est pas un PDF valide")));
        shareBytes(*bytes, fileName, origin, subject, text, finish);
    });
}

void DocumentShareService::shareReport(const ReportPdfSource& source, const QRect& origin, const QString& title,
                                       QObject* receiver, ShareDone done) {
    const auto finish = guarded<DocumentShareResult>(receiver, std::move(done));
    DocumentPrintService::instance().resolveReportPdfBytes(source, this, [this, origin, title, finish](std::optional<QByteArray> pdf) {
        if (!pdf || pdf->isEmpty()) return finish(DocumentShareResult::failure(QStringLiteral("Impossible de charger le rapport")));
        // Only the file name is made safe; the subject and the text keep the title as it was
        // given.
        shareBytes(*pdf, safeFilename(title) + QStringLiteral(".pdf"), origin, title,
                   QStringLiteral("Rapport Corvanta — ") + title, finish);
    });
}

void DocumentShareService::shareBytes(const QByteArray& bytes, const QString& fileName, const QRect&,
                                      const QString& subject, const QString& text, ShareDone done) {
    // Names come from server data: made safe before they reach the file system.
    QString name = fileName;
    QString extension = QStringLiteral(".pdf");
    // The extension is taken off before the name is cleaned and put back as it was written:
    // "Bon.PDF" stays "Bon.PDF", and the length limit cannot cut it away. A name without it gets
    // ".pdf".
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        extension = name.right(4);
        name.chop(4);
    }
    name = safeFilename(name) + extension;

    // Used from three places below, after the outer call may have returned, so it holds its own
    // copies of the bytes, the name and the callback.
    auto printFallback = [bytes, name, done] {
        auto& platform = PrintPlatform::instance();
        QString job = name;
        job.remove(QLatin1String(".pdf"));
        if (!platform.isPrintingAvailable()) return done(DocumentShareResult::failure(QStringLiteral("Erreur lors du partage")));
        const ReceiptPageFormat page = a4PageFormat();
        platform.printPdf(job, bytes, page, [done](std::optional<bool> printed) {
            // A closed print dialog ends as a failure here, not as a cancel, because the user had
            // asked to share and nothing was shared.
            if (printed && *printed) return done(DocumentShareResult::ok());
            done(DocumentShareResult::failure(QStringLiteral("Erreur lors du partage")));
        });
    };
    // No value means the direct share failed and printing takes over, true ends the work, and
    // false leads on to sharing through a file.
    PrintPlatform::instance().sharePdf(bytes, name, [bytes, name, subject, text, done, printFallback](std::optional<bool> shared) {
        if (!shared) return printFallback();
        if (*shared) return done(DocumentShareResult::ok());
        const QString dir = shareDirectory().isEmpty() ? QDir::tempPath() : shareDirectory();
        const QString path = dir + QLatin1Char('/') + name;
        QSaveFile file(path);
        // The tests run in order, so commit() is reached only after a complete write. QSaveFile
        // puts the file at its final path on commit, so a partial PDF never appears there, and a
        // file of the same name is replaced.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) return printFallback();
        PrintPlatform::instance().shareFile(path, QStringLiteral("application/pdf"), subject, text,
                                            [done, printFallback](std::optional<bool> dismissed) {
                                                // The answer has the opposite sense of the one
                                                // above: true means the user dismissed the share,
                                                // which is a cancel, and false means it went
                                                // through.
                                                if (!dismissed) return printFallback();
                                                done(*dismissed ? DocumentShareResult::cancel() : DocumentShareResult::ok());
                                            });
    });
}
