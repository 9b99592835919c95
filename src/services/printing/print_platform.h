#pragma once

#include "services/printing/receipt_format_utils.h"

#include <QByteArray>
#include <QPageLayout>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
#include <memory>
#include <optional>

// The system's printing and sharing facilities. Answers: true / false as each
// operation says, nothing when the facility failed with an error.
class PrintPlatform {
public:
    using Answer = std::function<void(std::optional<bool>)>;
    virtual ~PrintPlatform() = default;

    virtual bool isPrintingAvailable() const = 0;
    // The system print dialog for these PDF bytes on this page; true when
    // printed, false when dismissed.
    virtual void printPdf(const QString& jobName, const QByteArray& pdf, const ReceiptPageFormat& page, Answer done) = 0;
    // The same for a document the application lays out itself: where the
    // system's dialog prints, `paint` draws it on the printer (text stays
    // text); elsewhere the PDF bytes are printed.
    using Painter = std::function<bool(QPagedPaintDevice& device)>;
    virtual void printDocument(const QString& jobName, const QByteArray& pdf, const ReceiptPageFormat& page,
                               Painter paint, Answer done) {
        (void)paint;
        printPdf(jobName, pdf, page, std::move(done));
    }
    // The PDF facility's own share; true when it took the document.
    virtual void sharePdf(const QByteArray& pdf, const QString& fileName, Answer done) = 0;
    // The system share sheet with one file; true when the user dismissed it.
    virtual void shareFile(const QString& path, const QString& mimeType, const QString& subject, const QString& text,
                           Answer dismissed) = 0;

    static PrintPlatform& instance();
    // Test seam: nullptr restores the system one.
    static void setForTesting(std::unique_ptr<PrintPlatform> platform);
};

// The system's own dialogs behind the desktop printing (this layer knows no
// widgets: the application installs them at start). Without them printing and
// saving answer nothing, as a failed facility does.
struct PrintDialogs {
    // The print dialog over the active window for these PDF bytes on this
    // page: true printed, false dismissed, nothing when printing failed.
    std::function<void(const QString& jobName, const QByteArray& pdf, const QPageLayout& page,
                       std::function<void(std::optional<bool>)>)>
        print;
    // The same, the document drawn on the printer by `paint` (false: it could not be).
    std::function<void(const QString& jobName, const QPageLayout& page, PrintPlatform::Painter paint,
                       std::function<void(std::optional<bool>)>)>
        printPainted;
    // The save dialog (a PDF file, `fileName` proposed in the documents folder): the chosen path, or none.
    std::function<void(const QString& title, const QString& fileName, std::function<void(std::optional<QString>)>)> saveAs;
    // Shows a saved file in the system's viewer.
    std::function<void(const QString& path)> openFile = [](const QString&) {};

    static PrintDialogs& instance();
};

// The HTML laid out on the page as PDF bytes; relative links resolve against
// baseUrl and nothing is loaded from the network. Nothing on failure. A
// receipt roll's page (narrower than A4) is made as tall as the receipt, so
// the receipt takes one page, its text selectable.
std::optional<QByteArray> renderHtmlToPdf(const QString& html, const ReceiptPageFormat& page, const QString& baseUrl);
// The HTML laid out on `device`'s pages (a PDF writer, a printer), as renderHtmlToPdf lays it.
bool paintHtmlOn(QPagedPaintDevice& device, const QString& html, const ReceiptPageFormat& page, const QString& baseUrl);
// The page renderHtmlToPdf prints the HTML on: a roll's page as tall as the
// receipt (up to the longest page a PDF holds), any other page as it is.
ReceiptPageFormat fittedPageFor(const QString& html, const ReceiptPageFormat& page, const QString& baseUrl);

// Where a Save dialog opens: the documents folder, else the home folder when
// the documents folder is missing (never the program's working directory).
QString defaultSaveFolder();
// The path a Save dialog starts with: `fileName` in defaultSaveFolder(). Every
// Save dialog of the program takes its start from here.
QString saveDialogStartPath(const QString& fileName);
// The first of these folders that exists (the last one when none does).
QString firstExistingFolder(const QStringList& folders);

// At least 4 bytes, the first being "%PDF".
bool looksLikePdf(const QByteArray& bytes);
