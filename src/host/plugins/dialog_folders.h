#pragma once

// The folder a file dialog opens in: the one the user chose last in this run,
// else the user's documents, never the program's working directory.

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QString>

namespace dialog_folders {
inline QString& lastChosen() {
    static QString folder;
    return folder;
}

inline QString startFolder() {
    if (!lastChosen().isEmpty() && QDir(lastChosen()).exists()) return lastChosen();
    // A documents folder that was never made (or was removed) would leave the
    // dialog in the working directory: the home folder then.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// Opens `dialog` in the start folder and remembers where the user ends up.
inline void follow(QFileDialog* dialog) {
    dialog->setDirectory(startFolder());
    QObject::connect(dialog, &QFileDialog::accepted, dialog, [dialog] { lastChosen() = dialog->directory().absolutePath(); });
}
} // namespace dialog_folders
