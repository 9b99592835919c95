// PDF pages (Qt PDF) and the system's print dialog (Qt Print Support),
// behind PdfDocuments.
#include "plugins/pdf_documents.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <memory>

namespace {

// Shows PDF bytes in a scrolling view, and prints either PDF bytes or the caller's own painting
// through the system's dialog. The view passes its document's changes of state to a single
// listener, translated here; closing down counts as loading, and a state not listed counts as an
// error. Printing returns while the dialog is still open: the work happens in the dialog's
// finished handler, which shares ownership of the printer and then calls done. Exceptions raised
// while printing become an empty answer there.
PdfPagesView::Status statusOf(QPdfDocument::Status s) {
    switch (s) {
    case QPdfDocument::Status::Null: return PdfPagesView::Status::empty;
    case QPdfDocument::Status::Loading: return PdfPagesView::Status::loading;
    case QPdfDocument::Status::Ready: return PdfPagesView::Status::ready;
    case QPdfDocument::Status::Unloading: return PdfPagesView::Status::loading;
    case QPdfDocument::Status::Error: break;
    }
    return PdfPagesView::Status::error;
}

// The document reads from buffer_ for as long as it is loaded, so the buffer must go last: load
// closes the document before replacing it, and the destructor deletes the document first.
class QtPdfPagesView : public QPdfView, public PdfPagesView {
public:
    explicit QtPdfPagesView(const PdfPagesLook& look) : QPdfView(nullptr), document_(new QPdfDocument(this)) {
        setPageMode(QPdfView::PageMode::MultiPage);
        // A factor given to setZoomFactor takes effect in Custom mode; with FitToWidth the view
        // works out its own.
        setZoomMode(look.fitToWidth ? QPdfView::ZoomMode::FitToWidth : QPdfView::ZoomMode::Custom);
        setDocumentMargins(look.documentMargins);
        setPageSpacing(look.pageSpacing);
        if (!look.frame) setFrameShape(QFrame::NoFrame);
        if (!look.horizontalScrollBar) setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (look.ground.isValid()) {
            // The view paints its ground in the palette's dark role.
            QPalette pal = palette();
            pal.setColor(QPalette::Dark, look.ground);
            setPalette(pal);
        }
        setDocument(document_);
        connect(document_, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status s) {
            if (listener_) listener_(statusOf(s));
        });
    }
    ~QtPdfPagesView() override {
        // Closing reports a change of status that must not reach the caller any more.
        listener_ = nullptr;
        document_->disconnect(this);
        setDocument(nullptr);
        // Deleted by hand, because Qt would delete this child only in the base destructor, after
        // buffer_ is gone.
        delete document_;
        delete buffer_;
    }

    QWidget* widget() override { return this; }
    void load(const QByteArray& pdf) override {
        // Closing comes first, since the old document may still be reading the buffer deleted
        // next.
        document_->close();
        delete buffer_;
        buffer_ = new QBuffer;
        buffer_->setData(pdf);
        buffer_->open(QIODevice::ReadOnly);
        // Loading from a device may finish after this returns, so the outcome is to be taken from
        // the status listener.
        document_->load(buffer_);
    }
    Status status() const override { return statusOf(document_->status()); }
    int pageCount() const override { return document_->pageCount(); }
    QSizeF pagePointSize(int page) const override { return document_->pagePointSize(page); }
    // The qualified name calls the view's own method; without it this override would call itself
    // without end.
    void setZoomFactor(double factor) override { QPdfView::setZoomFactor(factor); }
    void setStatusListener(std::function<void(Status)> listener) override { listener_ = std::move(listener); }

private:
    QPdfDocument* document_;
    QBuffer* buffer_ = nullptr;
    std::function<void(Status)> listener_;
};

// Renders each page to an image and draws it on the printer. Failures are thrown as
// std::runtime_error, which printWithDialog turns into an empty answer.
void paintPdfOnPrinter(const QByteArray& pdf, QPrinter* printer) {
    // Loading from a file is synchronous, unlike loading from a device.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/corvanta-print-XXXXXX.pdf"));
    // flush pushes the bytes out to the file before it is opened again by name; a short write
    // stops the print.
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) throw std::runtime_error("pdf");
    // Closing keeps the file on disk; it is removed when `file` is destroyed, after doc, which is
    // declared later.
    file.close();
    QPdfDocument doc;
    if (doc.load(file.fileName()) != QPdfDocument::Error::None || doc.pageCount() < 1) throw std::runtime_error("pdf");
    QPainter painter;
    if (!painter.begin(printer)) throw std::runtime_error("printer");
    const QRect target = painter.viewport();
    for (int i = 0; i < doc.pageCount(); ++i) {
        // The printer starts on its first page, so three pages need two calls; one before the
        // first would print a blank sheet.
        if (i > 0) printer->newPage();
        const QSizeF pts = doc.pagePointSize(i);
        // Largest size that fits with the proportions kept: a page of 595 x 842 points on a target
        // of 4800 x 6000 pixels becomes 4240 x 6000.
        QSize px = pts.scaled(target.size(), Qt::KeepAspectRatio).toSize();
        const QImage image = doc.render(i, px);
        // Pages sit at the top left, so space left over falls on the right or at the bottom.
        painter.drawImage(QRect(target.topLeft(), px), image);
    }
    painter.end();
}

} // namespace

class QtPdfDocumentsPlugin : public QObject, public PdfDocuments {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PdfDocuments_iid FILE "documents.json")
    Q_INTERFACES(PdfDocuments)
public:
    PdfPagesView* createView(const PdfPagesLook& look) override { return new QtPdfPagesView(look); }

    bool canPrint() const override {
#if defined(Q_OS_LINUX)
        return true; // the dialog can always print to a PDF file
#else
        return !QPrinterInfo::availablePrinterNames().isEmpty();
#endif
    }

    void printWithDialog(const QString& jobName, const QByteArray& pdf, const QPageLayout& page,
                         std::function<void(std::optional<bool>)> done) override {
        // open() returns at once, so the handler's copy of this pointer is what keeps the printer
        // alive for the dialog.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(jobName);
        printer->setPageLayout(page);
        auto* dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
        dialog->setWindowTitle(jobName);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::finished, dialog, [printer, pdf, page, done = std::move(done)](int result) {
            // false stands for a dismissed dialog and is replaced only once the dialog was
            // accepted.
            std::optional<bool> answer = false;
            if (result == QDialog::Accepted) {
                try {
                    // The document keeps its own page whatever the dialog proposed.
                    printer->setPageLayout(page);
                    paintPdfOnPrinter(pdf, printer.get());
                    answer = true;
                } catch (const std::exception&) {
                    answer = std::nullopt;
                }
            }
            // Called outside the try block, so an exception from done is not mistaken for a failed
            // print.
            done(answer);
        });
        dialog->open();
    }

    // paint runs only after the dialog was accepted, and before done. The device it gets belongs
    // to the handler, so it must not keep the reference.
    void printPaintedWithDialog(const QString& jobName, const QPageLayout& page, std::function<bool(QPagedPaintDevice&)> paint,
                                std::function<void(std::optional<bool>)> done) override {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(jobName);
        printer->setPageLayout(page);
        auto* dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
        dialog->setWindowTitle(jobName);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::finished, dialog,
                [printer, page, paint = std::move(paint), done = std::move(done)](int result) {
                    std::optional<bool> answer = false;
                    if (result == QDialog::Accepted) {
                        try {
                            // Set again because the dialog may have changed the layout on this
                            // same printer.
                            printer->setPageLayout(page);
                            // A refusal by paint gives an empty answer, as an exception does;
                            // false would tell the caller that the user dismissed the dialog.
                            answer = paint(*printer) ? std::optional<bool>(true) : std::nullopt;
                        } catch (const std::exception&) {
                            answer = std::nullopt;
                        }
                    }
                    done(answer);
                });
        dialog->open();
    }
};

#include "qt_pdf_documents_plugin.moc"
