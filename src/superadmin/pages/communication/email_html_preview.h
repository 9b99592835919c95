#pragma once

// An e-mail's HTML laid out read-only by the rich-text preview view (nothing
// in it runs, no link is followed); "Aucun contenu HTML" for an empty body,
// "Impossible de charger l'aperçu" with Retry when no view can be made.

#include <QWidget>
#include <functional>

class CorvantaModalRoute;
class PreviewWebView;
class QLabel;
class QPushButton;
class QStackedLayout;

class EmailHtmlPreview : public QWidget {
    Q_OBJECT
public:
    explicit EmailHtmlPreview(const QString& html, QWidget* parent = nullptr);
    // The full-size page titled "Aperçu email"; `closed` runs when it is closed.
    static CorvantaModalRoute* openFullscreen(QWidget* context, const QString& html, std::function<void()> closed = {});
    // Test seam: how a view is made (none: the view cannot be made).
    static void setViewFactoryForTesting(std::function<PreviewWebView*(QWidget*)> factory);
    void setHtml(const QString& html);
    QString errorText() const;
    bool isLoading() const { return loading_; }
    PreviewWebView* view() const { return view_; }

private:
    void init();
    QString html_;
    QString handed_;
    bool loading_ = true;
    PreviewWebView* view_ = nullptr;
    QStackedLayout* stack_;
    QWidget* errorPage_;
    QLabel* error_;
    QWidget* viewHost_;
};
