#pragma once

// How kit pages are pushed and popped without the kit knowing the window's
// navigation: the page stack of a window implements PageHost (the
// application's Navigator does), and PageStack finds the nearest one above
// the opening widget. Without one the page opens in a window of its own.

#include <functional>

class QWidget;

class PageHost {
public:
    virtual ~PageHost() = default;
    virtual void pushHostedPage(QWidget* page, std::function<void()> onPopped) = 0;
    virtual void removeHostedPage(QWidget* page) = 0;
};

namespace PageStack {
// The nearest page stack above `context` (the window's navigator), or none.
PageHost* hostOf(const QWidget* context);
// Opens `page` over the window of `from`; onPopped runs once it has been closed.
void push(QWidget* from, QWidget* page, std::function<void()> onPopped = {});
// Closes `page` and whatever was pushed over it.
void pop(QWidget* page);
// Closes a page its submit closed: the rest of the click that submitted
// (a double click's second press) does not reach the page under it.
void popAfterSubmit(QWidget* page);
// The page pushed through push() that holds `inside` (itself included), or none.
QWidget* pushedPageOf(const QWidget* inside);
// A page that holds nothing to lose (a detail, a list, a viewer) is left with
// Escape, as its back button would; forms keep Escape for their own fields.
void setClosesOnEscape(QWidget* page);
bool closesOnEscape(const QWidget* page);
} // namespace PageStack
