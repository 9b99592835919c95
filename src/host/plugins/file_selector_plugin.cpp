// File selector: the system's open, save and folder dialogs, shown window-
// modal over the application without blocking it; the answer comes when the
// user closes the dialog.
#include "host/native_plugins.h"

#include "host/plugins/dialog_folders.h"
#include "host/plugins/plugin_channel.h"
#include "services/platform/platform_channel_names.h"

#include <QApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>

namespace {

// "Images (*.png *.jpg)" from {"label": "Images", "extensions": ["png", "jpg"]}.
QStringList nameFilters(const QJsonValue& arguments) {
    QStringList filters;
    const QJsonArray groups = arguments.toObject().value(QLatin1String("acceptedTypeGroups")).toArray();
    for (const QJsonValue& g : groups) {
        const QJsonObject group = g.toObject();
        QStringList patterns;
        for (const QJsonValue& e : group.value(QLatin1String("extensions")).toArray()) {
            // Extensions are accepted with or without a leading dot, so ".png" and "png" both
            // become "*.png". Blank entries and entries that are not strings add no pattern.
            QString ext = e.toString().trimmed();
            if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
            if (!ext.isEmpty()) patterns << QStringLiteral("*.") + ext;
        }
        // A group with no usable extension adds no filter. If no group is left, the list is empty
        // and handle() leaves the dialog's filters alone.
        if (patterns.isEmpty()) continue;
        QString label = group.value(QLatin1String("label")).toString();
        // Without a label the patterns stand in for it: ["png", "jpg"] gives "*.png *.jpg (*.png
        // *.jpg)".
        if (label.isEmpty()) label = patterns.join(QLatin1Char(' '));
        filters << label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

class FileSelectorPlugin : public QObject {
public:
    // Deletes dialogs still open; entries whose dialog has gone are null, and deleting null does
    // nothing. A call still waiting loses its last reply copy with the connection, so it is
    // answered with "dropped".
    ~FileSelectorPlugin() override {
        for (const QPointer<QFileDialog>& d : dialogs_) delete d.data();
    }

    void handle(const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
        // Left unset here because every branch that goes on sets it; an unknown method returns
        // before a dialog exists.
        QFileDialog::FileMode mode;
        QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
        if (method == QLatin1String("openFile")) {
            mode = QFileDialog::ExistingFile;
        } else if (method == QLatin1String("openFiles")) {
            mode = QFileDialog::ExistingFiles;
        } else if (method == QLatin1String("getSavePath")) {
            mode = QFileDialog::AnyFile;
            accept = QFileDialog::AcceptSave;
        } else if (method == QLatin1String("getDirectoryPath")) {
            mode = QFileDialog::Directory;
        } else {
            reply.notImplemented();
            return;
        }

        auto* dialog = new QFileDialog(QApplication::activeWindow());
        dialog->setObjectName(QStringLiteral("fileSelectorDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setFileMode(mode);
        dialog->setAcceptMode(accept);
        if (mode == QFileDialog::Directory) dialog->setOption(QFileDialog::ShowDirsOnly);
        // Called before the caller's own folder is set, so that a given initialDirectory is the
        // last one applied.
        dialog_folders::follow(dialog);
        const QString initial = stringArgument(arguments, "initialDirectory");
        if (!initial.isEmpty()) dialog->setDirectory(initial);
        const QString suggested = stringArgument(arguments, "suggestedName");
        if (!suggested.isEmpty()) dialog->selectFile(suggested);
        const QString confirm = stringArgument(arguments, "confirmButtonText");
        if (!confirm.isEmpty()) dialog->setLabelText(QFileDialog::Accept, confirm);
        const QStringList filters = nameFilters(arguments);
        if (!filters.isEmpty()) dialog->setNameFilters(filters);

        // A closed dialog deletes itself and turns its entry null. Removing those entries first
        // keeps the list from growing with each call.
        dialogs_.removeAll(QPointer<QFileDialog>());
        dialogs_.append(dialog);
        const bool many = mode == QFileDialog::ExistingFiles;
        // The shape of the answer depends on the method: openFiles gives an array, empty on
        // cancel, while the others give one path or null. The dialog can still be read here
        // because deletion on close is deferred to the event loop.
        connect(dialog, &QFileDialog::finished, this, [dialog, reply, many](int result) {
            const QStringList chosen = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
            if (many) reply.success(QJsonArray::fromStringList(chosen));
            else reply.success(chosen.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(chosen.first()));
        });
        // Returns at once, so the reply copy held by the connection above is what keeps the call
        // open until the user decides.
        dialog->open();
    }

private:
    QList<QPointer<QFileDialog>> dialogs_;
};

} // namespace

// The handler holds only a raw pointer to the plug-in. The reference given to keep() is what has
// to hold the object for as long as the channel can be called.
void registerFileSelectorPlugin(PluginRegistrar& registrar) {
    auto plugin = std::make_shared<FileSelectorPlugin>();
    registrar.keep(plugin);
    FileSelectorPlugin* self = plugin.get();
    setMethodHandler(registrar, PlatformChannelNames::fileSelector,
                     [self](const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
                         self->handle(method, arguments, reply);
                     });
}
