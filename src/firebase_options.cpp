/*
 * Picks the platform name at compile time, with "linux" for whatever is neither Windows nor macOS,
 * and puts it in the error that currentPlatform throws instead of returning.
 */
#include "firebase_options.h"

QString DefaultFirebaseOptions::platformName() {
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

FirebaseOptions DefaultFirebaseOptions::currentPlatform() {
    throw UnsupportedPlatformError(
        ("DefaultFirebaseOptions have not been configured for " + platformName() + " - this platform is not supported.")
            .toStdString());
}
