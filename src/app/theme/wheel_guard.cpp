#include "app/theme/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
bool guarded(const QObject* o) {
    if (!o || !o->isWidgetType()) return false;
    if (qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o)) return true;
    return o->property("corvantaWheelGuard").toBool();
}

// The guarded field a wheel event is aimed at: the widget itself or the field
// whose inner part (a spin box's line edit) received it.
QWidget* guardedField(QObject* receiver) {
    for (QObject* o = receiver; o && o->isWidgetType(); o = o->parent()) {
        auto* w = static_cast<QWidget*>(o);
        if (guarded(w)) return w;
        if (w->isWindow() || qobject_cast<QAbstractScrollArea*>(w)) break;
    }
    return nullptr;
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
            // Qt gives these fields the focus on a wheel turn, which would let the
            // very turn that passes over them change them.
            if (guarded(watched)) {
                auto* w = static_cast<QWidget*>(watched);
                if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
            }
            break;
        case QEvent::Wheel: {
            QWidget* field = guardedField(watched);
            if (!field || field->hasFocus()) break;
            scrollPage(field, static_cast<QWheelEvent*>(event));
            return true;
        }
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Hands the turn to the nearest scrolling ancestor, as if the field were not there.
    static void scrollPage(QWidget* field, QWheelEvent* e) {
        for (QWidget* w = field->parentWidget(); w; w = w->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            if (!area) continue;
            QScrollBar* bar = e->angleDelta().x() != 0 && e->angleDelta().y() == 0 ? area->horizontalScrollBar()
                                                                                    : area->verticalScrollBar();
            if (!bar || bar->maximum() == bar->minimum()) continue; // a strip that does not scroll: the page around it
            const QPointF global = e->globalPosition();
            QWheelEvent copy(area->viewport()->mapFromGlobal(global), global, e->pixelDelta(), e->angleDelta(),
                             e->buttons(), e->modifiers(), e->phase(), e->inverted(), e->source());
            QCoreApplication::sendEvent(area->viewport(), &copy);
            return;
        }
    }
};
} // namespace

bool wheelChangesValue(const QWidget* widget) { return guarded(widget) && widget->hasFocus(); }

void installWheelGuard(QApplication& app) {
    static QPointer<WheelGuard> guard;
    if (guard) return;
    guard = new WheelGuard(&app);
    app.installEventFilter(guard);
}
