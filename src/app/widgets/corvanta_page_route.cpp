/*
 * Puts a caller-built page over the current window or into the window's page stack, and takes it
 * away again. push picks the holder, has the page built and moves the keyboard focus into it.
 * closePage, which Escape also calls, asks the stack to remove a hosted page and otherwise goes
 * straight to finishClose. Both ways meet in finishClose, where closed_ lets the closing work run
 * once.
 */
#include "app/widgets/corvanta_page_route.h"

#include "app/kit/page_stack.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

// The focus widget is noted here, before push moves the focus, so that closing can give it back.
// window is null for a page that a stack will hold.
CorvantaPageRoute::CorvantaPageRoute(QWidget* window, QWidget* context, std::function<void()> onClosed)
    : QWidget(window), window_(window), context_(context), previousFocus_(QApplication::focusWidget()),
      onClosed_(std::move(onClosed)) {
    setObjectName(QStringLiteral("corvantaPage"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    if (window) window->installEventFilter(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
}

CorvantaPageRoute* CorvantaPageRoute::push(QWidget* context, const Builder& builder, std::function<void()> onClosed) {
    if (!context) return nullptr;
    // Inside the application the window's page stack holds the page; a screen
    // shown on its own gets the page over its window.
    PageHost* host = PageStack::hostOf(context);
    // hostWidget_ can track the host's lifetime only if the host is a widget, so a host that is
    // none counts as absent and the page goes over the window.
    auto* hostWidget = dynamic_cast<QWidget*>(host);
    if (!hostWidget) host = nullptr;
    QWidget* window = host ? nullptr : context->window();
    auto* route = new CorvantaPageRoute(window, context, std::move(onClosed));
    // The callback may refer to its opener, so it is dropped when the opener dies. The page itself
    // stays open.
    connect(context, &QObject::destroyed, route, [route] {
        route->onClosed_ = nullptr;
    });
    route->page_ = builder ? builder(route) : nullptr;
    if (route->page_) route->layout()->addWidget(route->page_);
    if (host) {
        route->host_ = host;
        route->hostWidget_ = hostWidget;
        // The stack may keep this function longer than the route lives, hence the guard.
        host->pushHostedPage(route, [guard = QPointer<CorvantaPageRoute>(route)] {
            if (guard) guard->finishClose();
        });
    } else {
        route->setGeometry(window->rect());
        route->show();
        route->raise();
    }
    // Sheets opened before stay above nothing: the page covers them, so lift
    // any sheet that is opened later on top of it (it is raised on open).
    route->setFocus(Qt::OtherFocusReason);
    if (route->page_) {
        QWidget* first = route->page_->nextInFocusChain();
        // The focus chain is a ring, so the count ends the walk when nothing in the page takes Tab
        // focus. Visibility is tested relative to the route, which need not be on screen yet.
        for (int guard = 0; first && guard < 2000; ++guard, first = first->nextInFocusChain()) {
            if (route->page_->isAncestorOf(first) && (first->focusPolicy() & Qt::TabFocus) && first->isVisibleTo(route)) {
                first->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return route;
}

CorvantaPageRoute* CorvantaPageRoute::of(const QWidget* widget) {
    for (const QWidget* p = widget; p; p = p->parentWidget())
        if (auto* r = qobject_cast<const CorvantaPageRoute*>(p)) return const_cast<CorvantaPageRoute*>(r);
    return nullptr;
}

QList<CorvantaPageRoute*> CorvantaPageRoute::openPages(const QWidget* window) {
    QList<CorvantaPageRoute*> out;
    if (!window) return out;
    // A closed page can still be a child of the window until its deferred deletion runs, so it is
    // filtered out.
    for (CorvantaPageRoute* r : window->findChildren<CorvantaPageRoute*>())
        if (!r->closed_) out << r;
    return out;
}

void CorvantaPageRoute::closePage() {
    if (closed_) return;
    if (hosted()) {
        host_->removeHostedPage(this); // calls finishClose through the stack
        return;
    }
    finishClose();
}

void CorvantaPageRoute::finishClose() {
    if (closed_) return;
    closed_ = true;
    hide();
    if (previousFocus_ && previousFocus_->isVisible()) previousFocus_->setFocus(Qt::OtherFocusReason);
    // The callback leaves the member before closed() is emitted. context_ is tested after the
    // signal, because a handler may have destroyed the opener.
    auto cb = std::move(onClosed_);
    onClosed_ = nullptr;
    emit closed();
    if (cb && context_) cb();
    if (!hosted()) deleteLater(); // a page stack deletes its own pages
}

bool CorvantaPageRoute::eventFilter(QObject* o, QEvent* e) {
    if (!hosted() && o == window_ && e->type() == QEvent::Resize) setGeometry(window_->rect());
    return QWidget::eventFilter(o, e);
}

void CorvantaPageRoute::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        closePage();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CorvantaPageRoute::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }
