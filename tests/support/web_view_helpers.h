#pragma once

#include "app/widgets/preview_web_view_controller.h"

#include <QTest>
#include <QVariant>

// The value of a script run in a preview's web view (null when it did not
// answer within 5 s).
inline QVariant evaluateInPreview(PreviewWebViewController* controller, const QString& script) {
    QVariant value;
    bool done = false;
    controller->runScript(script, [&](const QVariant& v) {
        value = v;
        done = true;
    });
    QTest::qWaitFor([&] { return done; }, 5000);
    return value;
}

// The text the preview's document shows.
inline QString previewText(PreviewWebViewController* controller) {
    return controller ? evaluateInPreview(controller, QStringLiteral("document.body ? document.body.innerText : ''")).toString()
                      : QString();
}
