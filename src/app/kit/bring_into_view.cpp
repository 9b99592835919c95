/*
 * Puts the scroll off to a zero-delay timer, so the caller's current work ends before positions
 * are read.
 */
#include "app/kit/bring_into_view.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {
QScrollArea* scrollAreaAround(QWidget* widget) {
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            if (area->widget() && area->widget()->isAncestorOf(widget)) return area;
    return nullptr;
}
} // namespace

void kitBringIntoViewOnceLaidOut(QWidget* widget, QScrollArea* area) {
    if (!widget) return;
    // The widget is the timer's context: gone before its turn, nothing runs.
    QTimer::singleShot(0, widget, [widget = QPointer<QWidget>(widget), chosen = QPointer<QScrollArea>(area)] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Delivering the layout events can run code that deletes or hides the widget, so both are
        // checked after it.
        if (!widget || !widget->isVisible()) return;
        QScrollArea* scroll = chosen ? chosen.data() : scrollAreaAround(widget);
        if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(widget)) return;
        scroll->ensureWidgetVisible(widget, kitInViewMargin, kitInViewMargin);
    });
}
