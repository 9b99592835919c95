#include "app/kit/side_scroll.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>

KitSideScroll::KitSideScroll(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The row is no stop of its own: Tab goes to its chips and tiles, and the
    // row scrolls to the one that takes the focus.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

void KitSideScroll::fit() {
    QWidget* content = widget();
    if (!content) return;
    // The narrowest the content is laid out at: its size hint when it may not
    // shrink (a strip of chips), else its minimum.
    const bool shrinks = content->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag;
    const int narrowest = qMax(content->minimumWidth(), shrinks ? content->minimumSizeHint().width() : content->sizeHint().width());
    const bool scrolls = narrowest > width();
    const int height = content->sizeHint().height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
    if (height != maximumHeight() || height != minimumHeight()) setFixedHeight(height);
}

bool KitSideScroll::event(QEvent* e) {
    const bool done = QScrollArea::event(e);
    switch (e->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        // Styles arrive with the window the row is placed in: what the content
        // measured before is stale, so its layout asks its children again.
        if (QWidget* content = widget(); content && content->layout()) content->layout()->invalidate();
        fit();
        break;
    default:
        break;
    }
    return done;
}

bool KitSideScroll::eventFilter(QObject* watched, QEvent* e) {
    const bool filtered = QScrollArea::eventFilter(watched, e);
    // setWidget() turns the content's background on, in the window's colour:
    // a grey band inside a sheet. The row shows what lies under it instead.
    if (watched == widget() && (e->type() == QEvent::Polish || e->type() == QEvent::Show)) widget()->setAutoFillBackground(false);
    if (watched == widget() && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)) fit();
    return filtered;
}

void KitSideScroll::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    fit();
}
