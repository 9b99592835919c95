#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class PageHost;
class QVariantAnimation;

// A page pushed over the current window (a detail page, the search results,
// the camera page), through the window's page stack when it has one. It fills
// the window until it is closed; the opener hears of the closing through its
// callback, only while the opener still exists.
class CorvantaPageRoute : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(CorvantaPageRoute* route)>;
    static CorvantaPageRoute* push(QWidget* context, const Builder& builder, std::function<void()> onClosed = {});
    // The page that holds a widget, if any.
    static CorvantaPageRoute* of(const QWidget* widget);
    static QList<CorvantaPageRoute*> openPages(const QWidget* window);
    // Closes the page (a back button, Escape).
    void closePage();
    bool isClosed() const { return closed_; }
    QWidget* page() const { return page_; }

signals:
    void closed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    CorvantaPageRoute(QWidget* window, QWidget* context, std::function<void()> onClosed);
    void finishClose();
    // The page stack holding the page (it deletes its pages), and the widget
    // that implements it, so a stack gone first is never called.
    PageHost* host_ = nullptr;
    QPointer<QWidget> hostWidget_;
    bool hosted() const { return host_ && hostWidget_; }
    QPointer<QWidget> window_;
    QPointer<QWidget> context_;
    QPointer<QWidget> previousFocus_;
    std::function<void()> onClosed_;
    QWidget* page_ = nullptr;
    bool closed_ = false;
};
