#include "app/theme/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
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
        case QEvent::FocusIn: {
            // The focus the user gave (a click, Tab, a shortcut) lets the wheel
            // turn the field; the focus a sheet puts in its first field, or any
            // other the program gives, does not. A field regaining the focus
            // from a popup or the window's activation keeps what it had.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (!watched->isWidgetType()) break;
            auto* w = static_cast<QWidget*>(watched);
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason)
                userFocused_ = w;
            else if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                userFocused_ = nullptr;
            else if (userFocused_ && userFocused_ != w && !related(userFocused_, w))
                userFocused_ = nullptr;
            break;
        }
        case QEvent::MouseButtonPress:
            // A click into the field that already had the program's focus is
            // the user's choice too (no focus change tells of it).
            if (QWidget* field = guardedField(watched)) userFocused_ = field;
            break;
        case QEvent::Wheel: {
            QWidget* field = guardedField(watched);
            if (!field || userTurns(field)) break;
            scrollPage(field, static_cast<QWheelEvent*>(event));
            return true;
        }
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

public:
    bool userTurns(const QWidget* field) const {
        return field->hasFocus() && userFocused_ && (userFocused_ == field || related(field, userFocused_));
    }

private:
    static bool related(const QWidget* a, const QWidget* b) { return a->isAncestorOf(b) || b->isAncestorOf(a); }
    QPointer<QWidget> userFocused_;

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

// Qt reads a label's text as rich text when it looks like markup: a ticket
// subject or a name "<b>…" from the backend would be drawn as HTML. Every
// label that did not choose its format shows its text as it is.
class PlainTextLabels : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        return QObject::eventFilter(watched, event);
    }
};

QPointer<WheelGuard>& theGuard() {
    static QPointer<WheelGuard> guard;
    return guard;
}
} // namespace

bool wheelChangesValue(const QWidget* widget) {
    if (!guarded(widget)) return false;
    return theGuard() ? theGuard()->userTurns(widget) : widget->hasFocus();
}

void installWheelGuard(QApplication& app) {
    QPointer<WheelGuard>& guard = theGuard();
    if (guard) return;
    guard = new WheelGuard(&app);
    app.installEventFilter(guard);
    app.installEventFilter(new PlainTextLabels(guard));
}
