/*
 * Keeps a stack of pages in one widget and shows the topmost. The entry list holds the order and
 * the callbacks, the stacked layout does the showing, and both are changed together before
 * stackChanged goes out. Widgets reach their navigator by walking up their parents, so pushPage
 * and popPage work from anywhere inside a page, and fall back to separate windows where there is
 * none.
 */
#include "app/navigation/navigator.h"

#include "app/navigation/app_drawer.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QKeyEvent>
#include <QStackedLayout>

Navigator::Navigator(QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
}

// The search starts at the context itself, so a Navigator passed in finds itself, and the nearest
// one wins when they are nested.
Navigator* Navigator::of(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget())
        if (auto* n = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) return n;
    return nullptr;
}

void Navigator::push(QWidget* page, std::function<void()> onPopped) {
    if (!page) return;
    entries_.append(Entry{page, std::move(onPopped)});
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    page->setFocus();
    emit stackChanged();
}

void Navigator::pop() {
    // The bottom page stays; remove() has no such guard and can empty the stack.
    if (entries_.size() <= 1) return;
    remove(entries_.last().page);
}

// Takes away the page and all those above it. With A, B, C stacked, remove(B) drops C, then B, and
// shows A. An unknown page changes nothing.
void Navigator::remove(QWidget* page) {
    qsizetype at = -1;
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].page == page) at = i;
    if (at < 0) return;
    QList<std::function<void()>> callbacks;
    while (entries_.size() > at) {
        Entry e = entries_.takeLast();
        if (e.page) {
            stack_->removeWidget(e.page);
            e.page->hide();
            // Deletion waits for the event loop, since the page may be closing itself from its own
            // handler.
            e.page->deleteLater();
        }
        if (e.onPopped) callbacks.append(std::move(e.onPopped));
    }
    if (!entries_.isEmpty() && entries_.last().page) stack_->setCurrentWidget(entries_.last().page);
    emit stackChanged();
    // Run last, topmost page first, so a callback that pushes or pops finds the stack settled.
    for (auto& cb : callbacks) cb();
}

void Navigator::replaceAll(QWidget* page) {
    // Sheets, dialogs, pushed pages and the drawer of the old stack go with it.
    const QWidget* win = window();
    for (auto* route : CorvantaModalRoute::openRoutes(win)) route->closeWithoutValue();
    for (auto* pageRoute : CorvantaPageRoute::openPages(win)) pageRoute->closePage();
    if (auto* drawer = CorvantaAppDrawer::openIn(win)) drawer->close();
    // The onPopped callbacks of the old entries are dropped here without being called.
    const QList<Entry> old = std::exchange(entries_, {});
    if (page) {
        entries_.append(Entry{page, {}});
        stack_->addWidget(page);
        stack_->setCurrentWidget(page);
    }
    for (const Entry& e : old) {
        // A page carried over from the old stack must not be deleted.
        if (!e.page || e.page == page) continue;
        stack_->removeWidget(e.page);
        e.page->hide();
        e.page->deleteLater();
    }
    emit stackChanged();
}

void Navigator::keyPressEvent(QKeyEvent* e) {
    // Escape that no field of the page took leaves a pushed page that asked for it.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && entries_.size() > 1 &&
        PageStack::closesOnEscape(top())) {
        e->accept();
        pop();
        return;
    }
    QWidget::keyPressEvent(e);
}

QWidget* Navigator::top() const { return entries_.isEmpty() ? nullptr : entries_.last().page.data(); }
int Navigator::depth() const { return static_cast<int>(entries_.size()); }
QWidget* Navigator::pageAt(int index) const {
    return index >= 0 && index < entries_.size() ? entries_[index].page.data() : nullptr;
}

void pushPage(QWidget* context, QWidget* page, std::function<void()> onPopped) {
    if (Navigator* n = Navigator::of(context)) {
        n->push(page, std::move(onPopped));
        return;
    }
    // No navigator (a screen shown on its own): a window of its own.
    page->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the window deletes the page, and that deletion stands in for the pop.
    if (onPopped) QObject::connect(page, &QObject::destroyed, [cb = std::move(onPopped)] { cb(); });
    if (context) page->resize(context->window()->size());
    page->show();
}

void popPage(QWidget* page) {
    if (!page) return;
    // A page that is itself a Navigator finds itself here, and is closed as a window instead.
    if (Navigator* n = Navigator::of(page); n && n != page) {
        n->remove(page);
        return;
    }
    page->close();
}
