/*
 * Looks up deployment settings by key, first in the environment and then in an ini file. Nothing
 * is cached, so a change shows on the next read. A blank value counts as missing at both places,
 * which lets the search go on to the next source and finally to the default URL.
 */
#include "core/config/env_config.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {
QString& iniDirectoryOverride() {
    static QString dir;
    return dir;
}

// Anything but a letter or digit becomes an underscore: "api.base-url" gives
// CORVANTA_API_BASE_URL.
QString envName(const QString& key) {
    QString name = QStringLiteral("CORVANTA_");
    for (QChar c : key) name += c.isLetterOrNumber() ? c.toUpper() : QChar(u'_');
    return name;
}

std::optional<QString> readIni(const QString& key) {
    QString dir = iniDirectoryOverride();
    // The executable's folder is known only once an application object exists; before that,
    // without an override, the file is skipped.
    if (dir.isEmpty() && QCoreApplication::instance()) dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty()) return std::nullopt;
    const QString path = dir + QStringLiteral("/corvanta.ini");
    if (!QFileInfo::exists(path)) return std::nullopt;
    QSettings ini(path, QSettings::IniFormat);
    // Keys are matched without regard to case, in any group, so both
    // "api_base_url" and "[general] API_BASE_URL" work.
    for (const QString& k : ini.allKeys()) {
        // Drops the group: "server/API_BASE_URL" is compared as "API_BASE_URL".
        const QString bare = k.section(u'/', -1);
        if (bare.compare(key, Qt::CaseInsensitive) == 0) {
            const QString v = ini.value(k).toString().trimmed();
            if (!v.isEmpty()) return v;
        }
    }
    return std::nullopt;
}
} // namespace

QString EnvConfig::defaultApiBaseUrl() { return QStringLiteral("https://app.corvanta.com"); }

QString EnvConfig::apiBaseUrl() {
    const auto configured = read(QStringLiteral("API_BASE_URL"));
    return configured ? *configured : defaultApiBaseUrl();
}

std::optional<QString> EnvConfig::read(const QString& key) {
    if (key.trimmed().isEmpty()) return std::nullopt;
    const QByteArray env = qgetenv(envName(key.trimmed()).toLatin1().constData());
    const QString fromEnv = QString::fromUtf8(env).trimmed();
    if (!fromEnv.isEmpty()) return fromEnv;
    return readIni(key.trimmed());
}

void EnvConfig::setIniDirectoryForTesting(const QString& directory) { iniDirectoryOverride() = directory; }
