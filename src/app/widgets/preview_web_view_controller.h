#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;
class QWidget;

// The controller of an embedded web view that shows an HTML preview.
class PreviewWebViewController {
public:
    virtual ~PreviewWebViewController() = default;
    virtual QWidget* view() = 0;
    virtual void loadHtml(const QString& html, const QString& baseUrl) = 0;
};

struct PreviewWebViewResult {
    std::unique_ptr<PreviewWebViewController> controller; // none on this platform
    QString error;                                        // why there is none
};

// Creates the web-view controller of a preview, asynchronously. This desktop
// build has no embedded web view: it always completes with an error before
// anything is loaded, and the caller shows its fallback (no retry).
void createPreviewWebViewController(QObject* receiver, std::function<void(PreviewWebViewResult)> done);
