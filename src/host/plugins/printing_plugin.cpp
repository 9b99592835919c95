// Printing: PDF documents through the system's print dialog.
#include "host/plugins/printing_plugin.h"

#include "host/loaded_services.h"
#include "host/native_plugins.h"
#include "host/plugins/plugin_channel.h"
#include "services/platform/platform_channel_names.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
// Pages are rendered as images; more than this adds size, not sharpness.
constexpr int kMaxRenderDpi = 300;
} // namespace

// Draws each page as an image scaled to the printable area. It blocks until the last page is
// drawn, and a failure part-way ends the painter before returning.
bool printPdfFile(const QString& path, QPrinter& printer, QString* error) {
    // The caller may pass null for error when the reason is not wanted.
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QFile file(path);
    // The signature must be the first four bytes; a shorter file fails the same comparison.
    if (!file.open(QIODevice::ReadOnly) || file.read(4) != "%PDF") return fail(QStringLiteral("Not a PDF document"));
    file.close();

    QPdfDocument document;
    // A document without pages is refused here, before the painter starts a print job.
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1)
        return fail(QStringLiteral("The PDF document cannot be read"));

    QPainter painter;
    if (!painter.begin(&printer)) return fail(QStringLiteral("The printer cannot be started"));
    // The lower value wins: a 1200 dpi printer is rendered at 300, a 150 dpi one at 150.
    const int dpi = std::min(printer.resolution(), kMaxRenderDpi);
    for (int page = 0; page < document.pageCount(); ++page) {
        // begin() has already opened the first page, so a new one is asked for only from the
        // second page on; otherwise the job would start with a blank sheet.
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return fail(QStringLiteral("The printer refused a page"));
        }
        const QSizeF points = document.pagePointSize(page);
        // Page sizes are in points, 72 to the inch. An A4 page of 595 x 842 points at 300 dpi
        // becomes 2479 x 3508 pixels. The lower bound of 1 x 1 keeps a tiny page from giving an
        // empty image size.
        const QSize pixels = (points * dpi / 72.0).toSize().expandedTo(QSize(1, 1));
        const QImage image = document.render(page, pixels);
        const QRect area = painter.viewport();
        // Fits the image inside the page without distortion, enlarging it when the printer is
        // finer than the rendering. An image of 2000 x 3000 in an area of 4000 x 5000 is drawn at
        // 3333 x 5000, from the top left corner.
        const QSize fitted = image.size().scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(area.topLeft(), fitted), image);
    }
    painter.end();
    return true;
}

namespace {

// Answers the printing calls and tracks the open print dialogs. Printer queries are answered at
// once; printPdf is answered only when its dialog finishes.
class PrintingPlugin : public QObject {
public:
    // Closed dialogs have left null entries, so only those still open are deleted; their pending
    // calls end as "dropped".
    ~PrintingPlugin() override {
        for (const QPointer<QPrintDialog>& d : dialogs_) delete d.data();
    }

    void handle(const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
        if (method == QLatin1String("printingInfo")) {
            // Fixed answers, not a look at the installed printers. directPrint is false because
            // printPdf goes through the dialog.
            reply.success(QJsonObject{{"canPrint", true},
                                      {"canListPrinters", true},
                                      {"directPrint", false},
                                      {"canShare", true}});
        } else if (method == QLatin1String("listPrinters")) {
            QJsonArray printers;
            // Empty when the system has no default printer; then no entry is marked as default.
            const QString preferred = QPrinterInfo::defaultPrinterName();
            for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
                printers.append(QJsonObject{{"name", info.printerName()},
                                            {"description", info.description()},
                                            {"isDefault", info.printerName() == preferred}});
            reply.success(printers);
        } else if (method == QLatin1String("printPdf")) {
            printPdf(stringArgument(arguments, "path"), stringArgument(arguments, "name"), reply);
        } else {
            reply.notImplemented();
        }
    }

private:
    void printPdf(const QString& path, const QString& name, const MethodReply& reply) {
        // Checked before the dialog opens, so that a wrong file is refused without troubling the
        // user. printPdfFile() checks again, as the file can change while the dialog is open.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly) || probe.read(4) != "%PDF") {
            reply.error(QStringLiteral("invalidDocument"), QStringLiteral("Not a PDF document"));
            return;
        }
        // Shared because the dialog keeps a plain pointer to the printer and the printing happens
        // after this method has returned; the connection below holds the owning copy.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(name.isEmpty() ? QStringLiteral("Document") : name);
        auto* dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
        dialog->setObjectName(QStringLiteral("printDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        dialogs_.removeAll(QPointer<QPrintDialog>());
        dialogs_.append(dialog);
        connect(dialog, &QDialog::finished, this, [printer, path, reply](int result) {
            // Cancelling is an ordinary outcome, answered with false; errors are kept for printing
            // that failed.
            if (result != QDialog::Accepted) {
                reply.success(false);
                return;
            }
            QString error;
            // Runs inside the signal handler, so the answer is sent only after the whole document
            // has been drawn.
            if (printPdfFile(path, *printer, &error)) reply.success(true);
            else reply.error(QStringLiteral("failed"), error);
        });
        dialog->open();
    }

    QList<QPointer<QPrintDialog>> dialogs_;
};

} // namespace

// Builds the handler without binding it to a channel, so that it can be registered directly or
// handed out through the library's entry point. It uses a raw pointer and relies on the reference
// given to keep().
MethodHandler createPrintingHandler(PluginRegistrar& registrar) {
    auto plugin = std::make_shared<PrintingPlugin>();
    registrar.keep(plugin);
    PrintingPlugin* self = plugin.get();
    return [self](const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
        self->handle(method, arguments, reply);
    };
}

void registerPrintingPlugin(PluginRegistrar& registrar) {
    setMethodHandler(registrar, PlatformChannelNames::printing, createPrintingHandler(registrar));
}
