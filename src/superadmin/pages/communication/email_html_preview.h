#pragma once

// An e-mail's HTML in the embedded web view, without its scripts, following
// no link and loading nothing from other hosts; "Aucun contenu HTML" for an
// empty body, "Impossible de charger l'aperçu" with Retry when no web view can
// be made or the page fails.

#include <QPointer>
#include <QWidget>
#include <functional>

class CorvantaModalRoute;
class CorvantaProgressRing;
class PreviewWebViewController;
class QLabel;
class QPushButton;
class QStackedLayout;

class EmailHtmlPreview : public QWidget {
    Q_OBJECT
public:
    explicit EmailHtmlPreview(const QString& html, QWidget* parent = nullptr);
    // The full-size page titled "Aperçu email"; `closed` runs when it is closed.
    static CorvantaModalRoute* openFullscreen(QWidget* context, const QString& html, std::function<void()> closed = {});
    void setHtml(const QString& html);
    QString errorText() const;
    bool isLoading() const { return loading_; }
    PreviewWebViewController* controller() const;

private:
    void init();
    void fail();
    QString html_;
    QString handed_;
    bool loading_ = true;
    QPointer<PreviewWebViewController> controller_;
    int generation_ = 0;
    CorvantaProgressRing* spinner_ = nullptr;
    QStackedLayout* stack_;
    QWidget* errorPage_;
    QLabel* error_;
    QWidget* viewHost_;
};
