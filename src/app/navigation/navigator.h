#pragma once

#include "app/kit/page_stack.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QStackedLayout;

// The page stack of one window: pages are pushed over the current one and
// popped back; leaving a home replaces the whole stack. The root object of
// the application is a navigator; a screen finds its own with of().
class Navigator : public QWidget, public PageHost {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    // The navigator that shows `context`, or none.
    static Navigator* of(const QWidget* context);

    void push(QWidget* page, std::function<void()> onPopped = {});
    void pop();
    // Everything that was on the stack is removed (and deleted later).
    void replaceAll(QWidget* page);
    // Pops `page` and everything above it; nothing when it is not on the stack.
    void remove(QWidget* page);

    QWidget* top() const;
    int depth() const;
    QWidget* pageAt(int index) const;
    void pushHostedPage(QWidget* page, std::function<void()> onPopped) override { push(page, std::move(onPopped)); }
    void removeHostedPage(QWidget* page) override { remove(page); }

signals:
    void stackChanged();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Entry {
        QPointer<QWidget> page;
        std::function<void()> onPopped;
    };
    QStackedLayout* stack_;
    QList<Entry> entries_;
};

// Opens a page over `context`'s window: pushed when a navigator shows the
// context, else in a window of its own.
void pushPage(QWidget* context, QWidget* page, std::function<void()> onPopped = {});
void popPage(QWidget* page);
