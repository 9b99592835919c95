#pragma once

// The desktop session is ending (SIGTERM, SIGINT): the host says so on the
// application object before it closes its window, and every prompt that
// would keep the window open ("Quitter la caisse ?") steps aside: what must
// survive (the cart) is already kept, and nobody is there to answer.

#include <QCoreApplication>
#include <QVariant>

inline constexpr const char* kSessionEndingProperty = "corvantaSessionEnding";

inline bool desktopSessionEnding() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(kSessionEndingProperty).toBool();
}

inline void noteDesktopSessionEnding() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->setProperty(kSessionEndingProperty, true);
}
