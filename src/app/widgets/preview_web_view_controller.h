#pragma once

#include <QSet>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

// The view of an in-app HTML preview (receipts, sample documents, reports).
// There is no embedded browser: the HTML is laid out by Qt's rich-text
// engine, read-only. Nothing in it runs (no scripts exist there), no link is
// followed, and the only resources it loads are images: data: URLs, and
// pictures from the backend's own host, downloaded with the session through
// the one picture cache. Style sheets and every other address stay unloaded.
//
//   auto* view = createPreviewWebView(card);
//   connect(view, &PreviewWebView::pageFinished, this, [view] { view->contentHeight(); });
//   view->loadHtml(html, baseUrl);
class PreviewWebView : public QTextBrowser {
    Q_OBJECT
public:
    explicit PreviewWebView(QWidget* parent = nullptr);

    // Shows the HTML; relative addresses resolve against `baseUrl`.
    // pageFinished follows on the next turn of the event loop.
    void loadHtml(const QString& html, const QString& baseUrl);
    QString loadedHtml() const { return html_; }
    // The laid-out document's height at the view's current width.
    int contentHeight() const;

    // Whether an image address may be loaded: a data: URL, or http(s) on the
    // backend's own host (the cache refuses any other host).
    static bool allowsImage(const QUrl& url);
    // The image a data: URL holds, or a null image.
    static QImage imageFromDataUrl(const QString& url);

signals:
    void pageFinished();
    // A picture arrived after the page was shown: the height may have changed.
    void contentChanged();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void pictureReady(const QString& url);

    QString html_;
    QUrl base_;
    QSet<QString> waiting_;
    int loadGeneration_ = 0;
};

// The view of a preview, parented to `parent`.
PreviewWebView* createPreviewWebView(QWidget* parent);
