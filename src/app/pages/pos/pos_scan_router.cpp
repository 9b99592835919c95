#include "app/pages/pos/pos_scan_router.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace {
bool scanRouterIsReturn(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }
bool scanRouterTakesText(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable());
}
// A control that has the focus and takes keys of its own: a button, a chip,
// a switch. The till itself, and the product grid (whose type-ahead is the
// search field), are no such control: what is typed there is a search.
bool scanRouterIsControl(const QWidget* focus, const QWidget* till) {
    if (!focus || focus == till || !(focus->focusPolicy() & Qt::TabFocus)) return false;
    for (const QWidget* w = focus; w && w != till; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w)) return false;
    return true;
}
// The focus in a sheet the last sale left open, which the first key of the
// next sale has just closed: what is typed there is the next sale's.
bool scanRouterInSheet(const QWidget* focus) {
    for (const QWidget* w = focus; w; w = w->parentWidget())
        if (w->inherits("CorvantaModalRoute")) return true;
    return false;
}
} // namespace

PosScanRouter::PosScanRouter(QWidget* till, QLineEdit* search)
    : QObject(till), till_(till), search_(search), burstEnd_(new QTimer(this)) {
    burstEnd_->setSingleShot(true);
    // Twice the gap of a burst: a burst whose next key waits in the queue
    // behind a busy moment of the screen is not cut in two.
    burstEnd_->setInterval(2 * PosKeyClock::burstGapMs);
    // No next key within that time: what was held was typed.
    connect(burstEnd_, &QTimer::timeout, this, [this] { deliverHeld(); });
}

PosScanRouter::~PosScanRouter() { setActive(false); }

void PosScanRouter::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    if (on) {
        qApp->installEventFilter(this);
        return;
    }
    qApp->removeEventFilter(this);
    deliverHeld();
}

void PosScanRouter::forgetHeld() {
    burstEnd_->stop();
    clock_.reset();
    held_.clear();
    heldTarget_.clear();
}

void PosScanRouter::deliverHeld() {
    const QPointer<QWidget> target = heldTarget_;
    const QList<HeldKey> keys = held_;
    forgetHeld();
    if (!target) return;
    delivering_ = true;
    for (const HeldKey& k : keys)
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            if (!target) break;
            QKeyEvent event(type, k.key, k.modifiers, k.text);
            event.setTimestamp(k.timestamp);
            QCoreApplication::sendEvent(target, &event);
        }
    delivering_ = false;
}

bool PosScanRouter::holdKey(QWidget* target, QKeyEvent* key) {
    if (heldTarget_ && heldTarget_ != target) deliverHeld();
    const bool close = !held_.isEmpty() && clock_.follows(key);
    if (scanRouterIsReturn(key)) {
        if (held_.size() >= 2 && close) {
            // A scanner's code: the field under the cursor never sees it.
            const QString code = [&] {
                QString c;
                for (const HeldKey& k : std::as_const(held_)) c += k.text;
                return c;
            }();
            forgetHeld();
            if (onScanned) onScanned(code);
            return true;
        }
        deliverHeld();
        return false; // a typed Enter: the field's own
    }
    if (!held_.isEmpty() && !close) deliverHeld();
    heldTarget_ = target;
    held_.append({key->key(), key->modifiers(), key->text(), key->timestamp()});
    clock_.mark(key);
    burstEnd_->start();
    return true;
}

void PosScanRouter::redirectToSearch(QKeyEvent* key) {
    // A scanner (or the cashier) typing while no field has the focus: the
    // code goes to the search field, which hands it on at Enter.
    search_->clear();
    search_->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(search_, key); // through the field, so the scanner's timing is seen
}

bool PosScanRouter::eventFilter(QObject* watched, QEvent* event) {
    if (delivering_ || !watched->isWidgetType()) return false;
    const QEvent::Type type = event->type();
    auto* w = static_cast<QWidget*>(watched);
    // The till's buttons and chips take the keyboard by Tab, not by a click:
    // after a tap on a category the cashier types on into the search, while a
    // button reached with Tab still keeps what is typed at it.
    if (type == QEvent::Polish && w->focusPolicy() == Qt::StrongFocus && till_->isAncestorOf(w) &&
        scanRouterIsControl(w, till_) && !scanRouterTakesText(w) && !scanRouterInSheet(w))
        w->setFocusPolicy(Qt::TabFocus);
    // A click, or the focus moving, comes after what was typed before it.
    if (!held_.isEmpty() && (type == QEvent::MouseButtonPress || type == QEvent::FocusOut ||
                             type == QEvent::MouseButtonDblClick || type == QEvent::Wheel)) {
        deliverHeld();
        return false;
    }
    if (type == QEvent::KeyRelease) return !held_.isEmpty() && w == heldTarget_; // sent again with its press
    if (type != QEvent::KeyPress) return false;
    if (w->window() != till_->window() || !till_->isVisible() || (listening && !listening())) return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus && w != focus) return false; // once, at the focus widget, not again for its parents
    auto* key = static_cast<QKeyEvent*>(event);
    // The search field reads bursts itself; a key handed to it passes here again.
    if (w == search_) {
        if (!held_.isEmpty()) deliverHeld();
        return key->key() == Qt::Key_Escape && onEscape && onEscape();
    }
    const bool scans = !scansEnabled || scansEnabled();
    if (scanRouterTakesText(w) || (!held_.isEmpty() && w == heldTarget_)) {
        // Space at a button is the button's, also right after a key held there.
        const bool pressesControl = !scanRouterTakesText(w) && key->key() == Qt::Key_Space;
        if (scans && !pressesControl && (posKeyTypesText(key) || (scanRouterIsReturn(key) && !held_.isEmpty())))
            return holdKey(w, key);
        if (!held_.isEmpty()) deliverHeld();
        return key->key() == Qt::Key_Escape && onEscape && onEscape();
    }
    if (!held_.isEmpty()) deliverHeld();
    if (key->key() == Qt::Key_Escape && onEscape) return onEscape();
    if (!posKeyTypesText(key)) return false;
    if (takesStrayKey && !takesStrayKey()) {
        // A sheet has the keyboard: its buttons see no scan either.
        return scans ? holdKey(w, key) : false;
    }
    if (scanRouterIsControl(focus, till_) && !scanRouterInSheet(focus)) {
        // A key typed at a focused button is that button's (Space presses it)
        // or nobody's: "5" then Enter meant for a sheet never looks up product 5.
        // A scanner's burst is still a code.
        if (key->key() == Qt::Key_Space) return false;
        return scans ? holdKey(w, key) : true;
    }
    redirectToSearch(key);
    return true;
}
