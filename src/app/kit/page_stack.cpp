/*
 * Opens and closes pages through the nearest PageHost among a widget's ancestors, or as separate
 * windows when there is none. Both directions repeat the same parent walk, so a page is popped by
 * the host it sits under at that moment. Marks such as "pushed" are kept as dynamic properties on
 * the page widget itself.
 */
#include "app/kit/page_stack.h"

#include "app/kit/sheet.h"

#include <QWidget>

namespace {
PageHost* pageHostOf(const QWidget* context, const QWidget* except = nullptr) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        // Skips the widget but goes on to its parents: pop() passes the page here, so a page that
        // is itself a PageHost is not asked to remove itself.
        if (w == except) continue;
        if (auto* h = dynamic_cast<PageHost*>(const_cast<QWidget*>(w))) return h;
    }
    return nullptr;
}
constexpr const char* kPushedProperty = "kitPushedPage";
} // namespace

PageHost* PageStack::hostOf(const QWidget* context) { return pageHostOf(context); }

void PageStack::push(QWidget* from, QWidget* page, std::function<void()> onPopped) {
    if (!page) return;
    page->setProperty(kPushedProperty, true);
    Sheet::watchClicks(); // its submit's press is seen, for popAfterSubmit
    if (PageHost* h = pageHostOf(from)) {
        h->pushHostedPage(page, std::move(onPopped));
        return;
    }
    page->setAttribute(Qt::WA_DeleteOnClose);
    // Closing deletes the page (WA_DeleteOnClose), so its destruction serves as the popped notice;
    // the callback must not use the page.
    if (onPopped) QObject::connect(page, &QObject::destroyed, [cb = std::move(onPopped)] { cb(); });
    if (from) page->resize(from->window()->size());
    page->show();
}

void PageStack::pop(QWidget* page) {
    if (!page) return;
    if (PageHost* h = pageHostOf(page, page)) {
        h->removeHostedPage(page);
        return;
    }
    page->close();
}

void PageStack::popAfterSubmit(QWidget* page) {
    if (!page) return;
    // Must come before pop(), which may delete the page whose window is read here.
    Sheet::swallowRestOfClick(page->window());
    pop(page);
}

void PageStack::setClosesOnEscape(QWidget* page) {
    if (page) page->setProperty("closesOnEscape", true);
}

bool PageStack::closesOnEscape(const QWidget* page) { return page && page->property("closesOnEscape").toBool(); }

QWidget* PageStack::pushedPageOf(const QWidget* inside) {
    for (const QWidget* w = inside; w; w = w->parentWidget())
        if (w->property(kPushedProperty).toBool()) return const_cast<QWidget*>(w);
    return nullptr;
}
