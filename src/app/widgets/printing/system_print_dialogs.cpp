/*
 * Fills the hooks of the PrintDialogs singleton with functions that open real dialogs. The two
 * print hooks pass the job to the optional documents module, while saving and opening files use Qt
 * directly. Results come back through each hook's done callback.
 */
#include "app/widgets/printing/system_print_dialogs.h"

#include "core/platform/optional_module.h"
#include "plugins/pdf_documents.h"
#include "services/printing/print_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QTimer>
#include <QStandardPaths>
#include <QUrl>

void installSystemPrintDialogs() {
    PrintDialogs& dialogs = PrintDialogs::instance();
    dialogs.print = [](const QString& jobName, const QByteArray& pdf, const QPageLayout& page,
                       std::function<void(std::optional<bool>)> done) {
        // Looked up at each print, not at installation, so the hooks can be installed before the
        // module is there.
        auto* documents = OptionalModule::as<PdfDocuments>(OptionalModule::documents);
        // Without the documents module printing fails, as a failed facility does.
        if (!documents) return QTimer::singleShot(0, qApp, [done = std::move(done)] { done(std::nullopt); });
        documents->printWithDialog(jobName, pdf, page, std::move(done));
    };
    dialogs.printPainted = [](const QString& jobName, const QPageLayout& page, PrintPlatform::Painter paint,
                              std::function<void(std::optional<bool>)> done) {
        auto* documents = OptionalModule::as<PdfDocuments>(OptionalModule::documents);
        // The empty result is sent from the event loop, so done does not run before this call has
        // returned.
        if (!documents) return QTimer::singleShot(0, qApp, [done = std::move(done)] { done(std::nullopt); });
        documents->printPaintedWithDialog(jobName, page, std::move(paint), std::move(done));
    };
    dialogs.saveAs = [](const QString& title, const QString& fileName, std::function<void(std::optional<QString>)> done) {
        auto* dialog = new QFileDialog(QApplication::activeWindow(), title, saveDialogStartPath(fileName),
                                       QStringLiteral("PDF (*.pdf)"));
        // QFileDialog opens files by default; this makes it ask for a name to save to.
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
            // Cancelling gives an empty optional; accepting gives the one chosen path.
            if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return done(std::nullopt);
            done(dialog->selectedFiles().constFirst());
        });
        // open() returns at once, so the dialog lives on the heap and WA_DeleteOnClose frees it.
        dialog->open();
    };
    dialogs.openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}
