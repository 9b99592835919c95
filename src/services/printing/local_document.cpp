/*
 * Saving and opening are separate steps joined by a path: a caller passes the path returned by a
 * successful save to the opener. Saving prepares the folder, clears out stale files, then writes,
 * and any failure except in the clearing yields no path. Opening goes through a replaceable
 * function held in one static, which the setter at the end swaps.
 */
#include "services/printing/local_document.h"

#include "services/printing/document_share_service.h"

#include <QDesktopServices>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace {
// Returned by reference so the setter can assign to it; an empty function means the system's
// viewer is used.
LocalDocumentOpener& localDocumentOpener() {
    static LocalDocumentOpener opener;
    return opener;
}

// The user's own folder for documents (created 0700), not the shared temporary
// folder where anyone on the machine could read an invoice.
std::optional<QDir> privateDocumentFolder(const QString& folder) {
    const QString root = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (root.isEmpty()) return std::nullopt;
    const QString base = QDir(root).filePath(QStringLiteral("documents"));
    const QString sub = DocumentShareService::safeFilename(folder);
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QDir dir(base);
    if (!dir.mkpath(sub)) return std::nullopt;
    // mkpath succeeds on folders that already exist and leaves their modes alone, so both levels
    // are set on every call.
    for (const QString& path : {base, dir.filePath(sub)})
        if (!QFile::setPermissions(path, ownerOnly)) return std::nullopt;
    if (!dir.cd(sub)) return std::nullopt;
    return dir;
}

// Documents opened before stay a day, for the viewer that may still read them.
void removeOldDocuments(const QDir& dir) {
    // Age counts from the last modification: a file written 25 hours ago goes, one from 23 hours
    // ago stays.
    const QDateTime limit = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (f.lastModified() < limit) QFile::remove(f.absoluteFilePath());
}
} // namespace

std::optional<QString> saveTemporaryDocument(const QByteArray& bytes, const QString& folder, const QString& fileName) {
    const std::optional<QDir> dir = privateDocumentFolder(folder);
    if (!dir) return std::nullopt;
    removeOldDocuments(*dir);
    const QString path = dir->filePath(DocumentShareService::safeFilename(fileName));
    // The bytes go to a temporary file that replaces the target only on commit, so a failed write
    // leaves an earlier document of that name intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.commit()) return std::nullopt;
    // Unlike the call before the write, this result is checked: a document whose mode cannot be
    // confirmed is deleted, not returned.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(path);
        return std::nullopt;
    }
    return path;
}

bool openLocalDocument(const QString& path) {
    if (localDocumentOpener()) return localDocumentOpener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setLocalDocumentOpenerForTesting(LocalDocumentOpener opener) { localDocumentOpener() = std::move(opener); }
