/*
 * Turns a base64 picture into a file and hands back its path relative to the data folder. The text
 * is unwrapped and decoded first, then its type and size are checked, and only then is the disk
 * touched, so a refused picture leaves nothing behind.
 */
#include "media_store.h"

#include "backend_context.h"
#include "secrets.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
// The picture's own first bytes decide its type, not what the sender says.
QString extensionOf(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff")) return QStringLiteral("jpg");
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return QStringLiteral("webp");
    return {};
}
} // namespace

QString storeUploadedPicture(BackendContext& ctx, qint64 enterpriseId, const QString& kind, const QString& base64,
                             QString* error) {
    static const QRegularExpression dataUri(QStringLiteral("^data:image/[a-z+.-]+;base64,(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString payload = base64.trimmed();
    // A data URI that is not a base64 image ends up empty, matches no signature and is refused as
    // a wrong format.
    if (const auto m = dataUri.match(payload); m.hasMatch()) payload = m.captured(1);
    else if (payload.startsWith(u"data:")) payload.clear();
    const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
    const QString ext = extensionOf(bytes);
    if (ext.isEmpty()) {
        *error = QStringLiteral("Image invalide : PNG, JPEG ou WebP attendu");
        return {};
    }
    if (bytes.size() > 2 * 1024 * 1024) {
        *error = QStringLiteral("Image trop lourde : 2 Mo au plus");
        return {};
    }
    // Enterprise 7 and kind "logo" with PNG bytes give storage/uploads/e7/logo-, then 16
    // characters of the token, then .png.
    const QString relative =
        QStringLiteral("storage/uploads/e%1/%2-%3.%4").arg(enterpriseId).arg(kind, secrets::newToken().left(16), ext);
    const QString full = QDir(ctx.config.dataDir).filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // half picture under the final name.
    QSaveFile file(full);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("Impossible d'enregistrer l'image");
        return {};
    }
    return relative;
}
