#include "services/printing/local_document.h"

#include "services/printing/document_share_service.h"

#include <QDesktopServices>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {
LocalDocumentOpener& localDocumentOpener() {
    static LocalDocumentOpener opener;
    return opener;
}
} // namespace

std::optional<QString> saveTemporaryDocument(const QByteArray& bytes, const QString& folder, const QString& fileName) {
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    const QString sub = DocumentShareService::safeFilename(folder);
    if (!dir.mkpath(sub) || !dir.cd(sub)) return std::nullopt;
    const QString path = dir.filePath(DocumentShareService::safeFilename(fileName));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) return std::nullopt;
    return path;
}

bool openLocalDocument(const QString& path) {
    if (localDocumentOpener()) return localDocumentOpener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setLocalDocumentOpenerForTesting(LocalDocumentOpener opener) { localDocumentOpener() = std::move(opener); }
