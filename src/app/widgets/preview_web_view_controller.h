#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class PreviewWebPage;
class QWidget;

// The controller of an embedded web view showing one HTML document inside a
// screen (receipts, sample documents, reports, e-mails). The view is Qt
// WebEngine, loaded from its plug-in on the first preview. It shows only the
// document it is given: no navigation away from it, no request to any host
// but the backend's own (its assets), nothing stored (an off-the-record
// profile), and, where asked, no script of the document's own.
//
//   createPreviewWebViewController(this, {}, [this](PreviewWebViewController* c) {
//       if (!c) return showFallback();          // no embedded web view here
//       layout->addWidget(c->view());
//       connect(c, &PreviewWebViewController::pageFinished, this, [c] { c->measureContentHeight(...); });
//       c->loadHtml(html, baseUrl);
//   });
class PreviewWebViewController : public QObject {
    Q_OBJECT
public:
    struct Settings {
        bool pageScripts = true; // the document's own scripts (off for e-mails)
    };
    explicit PreviewWebViewController(QObject* parent);
    ~PreviewWebViewController() override;

    // The web view; the caller puts it in a layout. Deleted with the
    // controller unless its new parent deleted it first.
    QWidget* view() const;
    // Shows the HTML; relative addresses resolve against baseUrl.
    void loadHtml(const QString& html, const QString& baseUrl);
    // The document's laid-out height in pixels; done is not called when the
    // controller is gone first.
    void measureContentHeight(std::function<void(int)> done);
    // Runs a script in the application's world (not the document's).
    void runScript(const QString& script, std::function<void(const QVariant&)> done = {});
    // Requests the view refused (other hosts, navigations), for tests.
    QStringList refusedRequests() const;

    // The backend's origin, the one host the previews may load from.
    static QStringList allowedOrigins();

signals:
    void pageFinished();
    // The page could not be loaded.
    void loadFailed();

private:
    friend void createPreviewWebViewController(QObject*, Settings, std::function<void(PreviewWebViewController*)>);
    void attach(PreviewWebPage* page);
    void pageLoaded(bool ok);
    PreviewWebPage* page_ = nullptr;
    QPointer<QWidget> view_;
};

// Asynchronous: `done` gets a new controller, owned by `owner`, or null where
// no embedded web view can be made (the module is not installed or cannot
// start). It is never called after `owner` is gone.
void createPreviewWebViewController(QObject* owner, PreviewWebViewController::Settings settings,
                                    std::function<void(PreviewWebViewController*)> done);
