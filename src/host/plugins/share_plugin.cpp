// Share: the desktop has no share sheet, so sharing saves a copy where the
// user chooses (one file: a save dialog; several: a folder).
#include "host/native_plugins.h"

#include "host/plugins/dialog_folders.h"
#include "host/plugins/plugin_channel.h"
#include "services/platform/platform_channel_names.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSaveFile>

namespace {

// A bare file name: no folders, no characters the file systems refuse.
QString safeFileName(const QString& name, const QString& fallback) {
    // Backslashes count as separators too, so only the part after the last of either kind remains:
    // "docs\a/b:c.txt" ends as "b_c.txt". A name that ends in a separator leaves nothing and takes
    // the fallback.
    QString base = name;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    QString out;
    for (QChar c : base) {
        // Control characters and those reserved on some file systems become underscores, so the
        // name keeps its length.
        if (c.unicode() < 0x20 || QStringLiteral(":*?\"<>|").contains(c)) out += QLatin1Char('_');
        else out += c;
    }
    // Spaces go first so that dots behind them are found: " ..notes" becomes "notes". Removing
    // leading dots also reduces ".." to nothing, and keeps the copy from being a hidden file.
    out = out.trimmed();
    while (out.startsWith(QLatin1Char('.'))) out.remove(0, 1);
    return out.isEmpty() ? fallback : out;
}

// The bytes go to a temporary file that replaces the target on commit(), so a failed write leaves
// an existing file as it was. The result of commit() matters, since the final rename can fail too.
bool writeAll(const QString& target, const QByteArray& bytes) {
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// One thing to save, with its cleaned file name. A file is read from source only when it is saved;
// shared text is carried in text.
struct Item {
    QString source; // empty for text
    QString name;
    QByteArray text;
};

// Both methods are reduced to a list of items, and from there one path serves files and text: pick
// a target in a dialog, then write the copies when it finishes.
class SharePlugin : public QObject {
public:
    // Null entries belong to dialogs already closed; a dialog still open is deleted and its call
    // ends as "dropped".
    ~SharePlugin() override {
        for (const QPointer<QFileDialog>& d : dialogs_) delete d.data();
    }

    void handle(const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
        const QJsonObject args = arguments.toObject();
        QList<Item> items;
        if (method == QLatin1String("shareFiles")) {
            const QJsonArray paths = args.value(QLatin1String("paths")).toArray();
            const QJsonArray names = args.value(QLatin1String("names")).toArray();
            // Every path is checked before a dialog appears, and one bad path refuses the whole
            // call.
            for (int i = 0; i < paths.size(); ++i) {
                const QString path = paths.at(i).toString();
                if (path.isEmpty() || !QFileInfo(path).isFile()) {
                    reply.error(QStringLiteral("invalidArguments"), QStringLiteral("No such file: ") + path);
                    return;
                }
                // Names are matched to paths by position. A list that is too short, or an empty
                // name, falls back to the file's own name.
                const QString name = i < names.size() ? names.at(i).toString() : QString();
                items.append({path, safeFileName(name.isEmpty() ? QFileInfo(path).fileName() : name,
                                                 QStringLiteral("document")),
                              {}});
            }
        } else if (method == QLatin1String("shareText")) {
            const QString subject = args.value(QLatin1String("subject")).toString();
            // The ending is added only to a real subject: "Notes" gives "Notes.txt", while no
            // subject gives the fallback "text.txt".
            items.append({{}, safeFileName(subject.isEmpty() ? QString() : subject + QStringLiteral(".txt"),
                                           QStringLiteral("text.txt")),
                          args.value(QLatin1String("text")).toString().toUtf8()});
        } else {
            reply.notImplemented();
            return;
        }
        // Reached by shareFiles without paths; shareText has always added one item, even for empty
        // text.
        if (items.isEmpty()) {
            reply.error(QStringLiteral("invalidArguments"), QStringLiteral("Nothing to share"));
            return;
        }

        auto* dialog = new QFileDialog(QApplication::activeWindow());
        dialog->setObjectName(QStringLiteral("shareDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        dialog_folders::follow(dialog);
        // Decides both the kind of dialog and, in the slot below, how its result is read.
        const bool single = items.size() == 1;
        if (single) {
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            dialog->selectFile(items.first().name);
        } else {
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly);
        }
        dialogs_.removeAll(QPointer<QFileDialog>());
        dialogs_.append(dialog);
        // The items are captured by value because this method returns while the dialog is open.
        connect(dialog, &QFileDialog::finished, this, [dialog, reply, items, single](int result) {
            const QStringList chosen = dialog->selectedFiles();
            // Cancelling is reported as the result "dismissed", not as an error.
            if (result != QDialog::Accepted || chosen.isEmpty()) {
                reply.success(QStringLiteral("dismissed"));
                return;
            }
            // Items are written in order. The first failure ends the call with an error, and
            // copies already written stay where they are.
            for (const Item& item : items) {
                // A single item goes to the chosen file, under whatever name the user gave it. For
                // several, the choice is a folder and each item keeps its own name: "/home/docs"
                // and "a.pdf" give "/home/docs/a.pdf".
                const QString target = single ? chosen.first() : QDir(chosen.first()).filePath(item.name);
                QByteArray bytes = item.text;
                if (!item.source.isEmpty()) {
                    QFile in(item.source);
                    if (!in.open(QIODevice::ReadOnly)) {
                        reply.error(QStringLiteral("failed"), QStringLiteral("Cannot read ") + item.source);
                        return;
                    }
                    bytes = in.readAll();
                }
                if (!writeAll(target, bytes)) {
                    reply.error(QStringLiteral("failed"), QStringLiteral("Cannot write ") + target);
                    return;
                }
            }
            // Sent only after every copy has been committed.
            reply.success(QStringLiteral("success"));
        });
        dialog->open();
    }

private:
    QList<QPointer<QFileDialog>> dialogs_;
};

} // namespace

// The channel's handler points straight at the plug-in, so the reference passed to keep() must
// last as long as the channel does.
void registerSharePlugin(PluginRegistrar& registrar) {
    auto plugin = std::make_shared<SharePlugin>();
    registrar.keep(plugin);
    SharePlugin* self = plugin.get();
    setMethodHandler(registrar, PlatformChannelNames::share,
                     [self](const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
                         self->handle(method, arguments, reply);
                     });
}
