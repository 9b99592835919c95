#pragma once

#include <QString>
#include <optional>

// Deployment settings: an environment variable CORVANTA_<KEY> or a key of
// corvanta.ini beside the executable, in that order. Nothing else is read.
class EnvConfig {
public:
    // The backend's base URL: the deployment setting API_BASE_URL when present,
    // else the service's own server. Read anew on every call.
    static QString apiBaseUrl();
    static QString defaultApiBaseUrl();

    static std::optional<QString> read(const QString& key);

    // Test seam: read corvanta.ini from this folder instead of the executable's.
    static void setIniDirectoryForTesting(const QString& directory);
};
