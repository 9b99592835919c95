#include "app/widgets/printing/system_print_dialogs.h"

#include "services/printing/print_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QUrl>

void installSystemPrintDialogs() {
    PrintDialogs& dialogs = PrintDialogs::instance();
    dialogs.print = [](const QString& jobName, QPrinter* printer, std::function<void(bool)> done) {
        auto* dialog = new QPrintDialog(printer, QApplication::activeWindow());
        dialog->setWindowTitle(jobName);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::finished, dialog,
                         [done = std::move(done)](int result) { done(result == QDialog::Accepted); });
        dialog->open();
    };
    dialogs.saveAs = [](const QString& title, const QString& fileName, std::function<void(std::optional<QString>)> done) {
        auto* dialog = new QFileDialog(QApplication::activeWindow(), title,
                                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                           QLatin1Char('/') + fileName,
                                       QStringLiteral("PDF (*.pdf)"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
            if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return done(std::nullopt);
            done(dialog->selectedFiles().constFirst());
        });
        dialog->open();
    };
    dialogs.openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}
