#include "core/platform/optional_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>

namespace {
struct ModuleState {
    QPluginLoader* loader = nullptr;
    bool tried = false;
};

QHash<QString, ModuleState>& modules() {
    static QHash<QString, ModuleState> m;
    return m;
}

std::optional<bool>& enabledOverride() {
    static std::optional<bool> enabled;
    return enabled;
}
} // namespace

QString OptionalModule::directory() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/plugins"));
}

bool OptionalModule::isEnabled() { return enabledOverride().value_or(true); }

void OptionalModule::setEnabledForTesting(std::optional<bool> enabled) { enabledOverride() = enabled; }

QObject* OptionalModule::instance(const char* name) {
    if (!isEnabled()) return nullptr;
    ModuleState& state = modules()[QString::fromLatin1(name)];
    if (!state.tried) {
        state.tried = true;
        const QString file = QDir(directory()).filePath(QString::fromLatin1(name) + QStringLiteral(".so"));
        auto* loader = new QPluginLoader(file, qApp);
        // Kept loaded for the process: views made from it may outlive anyone's use.
        if (QFileInfo::exists(file) && loader->load()) {
            state.loader = loader;
        } else {
            if (QFileInfo::exists(file)) qWarning("optional module %s: %s", name, qPrintable(loader->errorString()));
            delete loader;
        }
    }
    return state.loader ? state.loader->instance() : nullptr;
}

bool OptionalModule::isLoaded(const char* name) {
    const auto it = modules().constFind(QString::fromLatin1(name));
    return it != modules().constEnd() && it->loader && it->loader->isLoaded();
}
