#pragma once

#include <QString>
#include <stdexcept>

// Messaging-platform options per platform. None exist for the desktop.
struct FirebaseOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
};

class UnsupportedPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DefaultFirebaseOptions {
public:
    // Throws UnsupportedPlatformError: no options are configured for this platform.
    static FirebaseOptions currentPlatform();
    static QString platformName();
};
