/*
 * Finds a plug-in by name and returns its root object, looking first among the static plug-ins and
 * then for a .so file. Each file gets one load attempt, whose outcome stays in a process-wide
 * table keyed by path; later calls reuse the loader or answer null from there. Two test overrides
 * steer the search: a chosen folder skips the linked-in modules, and the switch holds back only
 * the optional ones.
 */
#include "core/platform/optional_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QPluginLoader>

namespace {
// A null loader means either not tried yet or failed; the flag tells the two apart.
struct ModuleState {
    QPluginLoader* loader = nullptr;
    bool tried = false;
};

// Keyed by file: a test that changes the folder loads afresh.
QHash<QString, ModuleState>& modules() {
    static QHash<QString, ModuleState> m;
    return m;
}

std::optional<bool>& enabledOverride() {
    static std::optional<bool> enabled;
    return enabled;
}

std::optional<QString>& directoryOverride() {
    static std::optional<QString> directory;
    return directory;
}

QObject* linkedIn(const char* name) {
    const QString wanted = QString::fromLatin1(name);
    const auto plugins = QPluginLoader::staticPlugins();
    for (const QStaticPlugin& plugin : plugins) {
        // Qt keeps a plug-in's own JSON under "MetaData"; one without a "module" entry reads as an
        // empty string here and does not match a module's name.
        if (plugin.metaData().value(QLatin1String("MetaData")).toObject().value(QLatin1String("module")).toString() ==
            wanted)
            return plugin.instance();
    }
    return nullptr;
}

// The device and document modules are part of every build; only the web view
// and the camera depend on what the machine has.
bool isOptional(const char* name) {
    return qstrcmp(name, OptionalModule::webView) == 0 || qstrcmp(name, OptionalModule::camera) == 0;
}
} // namespace

QString OptionalModule::directory() {
    if (directoryOverride()) return *directoryOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/plugins"));
}

QString OptionalModule::filePath(const char* name) {
    return QDir(directory()).filePath(QString::fromLatin1(name) + QStringLiteral(".so"));
}

bool OptionalModule::isEnabled() { return enabledOverride().value_or(true); }

void OptionalModule::setEnabledForTesting(std::optional<bool> enabled) { enabledOverride() = enabled; }

void OptionalModule::setDirectoryForTesting(std::optional<QString> directory) { directoryOverride() = std::move(directory); }

QObject* OptionalModule::instance(const char* name) {
    if (!directoryOverride()) {
        if (QObject* module = linkedIn(name)) return module;
    }
    // Tested before the table is touched, so a call made while switched off does not use up the
    // file's single attempt.
    if (isOptional(name) && !isEnabled()) return nullptr;
    const QString file = filePath(name);
    ModuleState& state = modules()[file];
    if (!state.tried) {
        state.tried = true;
        // Owned by the application object, unless the load fails and it is deleted below.
        auto* loader = new QPluginLoader(file, qApp);
        // Kept loaded for the process: views made from it may outlive anyone's use.
        if (QFileInfo::exists(file) && loader->load()) {
            state.loader = loader;
        } else {
            if (QFileInfo::exists(file))
                qWarning("module %s cannot be loaded: %s", name, qPrintable(loader->errorString()));
            else if (!isOptional(name))
                qWarning("module %s is missing: %s was not found", name, qPrintable(file));
            delete loader;
        }
    }
    return state.loader ? state.loader->instance() : nullptr;
}

bool OptionalModule::isLoaded(const char* name) {
    // Looked up with constFind because operator[] would add an entry just for asking. A module
    // found only as linked in has no entry and answers false.
    const auto it = modules().constFind(filePath(name));
    return it != modules().constEnd() && it->loader && it->loader->isLoaded();
}
