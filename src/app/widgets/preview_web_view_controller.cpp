#include "app/widgets/preview_web_view_controller.h"

#include <QObject>
#include <QTimer>

void createPreviewWebViewController(QObject* receiver, std::function<void(PreviewWebViewResult)> done) {
    if (!receiver || !done) return;
    // Completes later, like a real creation would, and only while the receiver lives.
    QTimer::singleShot(0, receiver, [done = std::move(done)] {
        PreviewWebViewResult r;
        r.error = QStringLiteral("No embedded web view on this platform");
        done(std::move(r));
    });
}
