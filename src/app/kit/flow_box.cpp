#include "app/kit/flow_box.h"

#include <QChildEvent>
#include <QResizeEvent>
#include <algorithm>

KitFlowBox::KitFlowBox(int hSpacing, int vSpacing, QWidget* parent) : QWidget(parent), h_(hSpacing), v_(vSpacing) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void KitFlowBox::addItem(QWidget* w) {
    w->setParent(this);
    items_.append(w);
    w->show();
    place(width(), true);
    updateGeometry();
}

int KitFlowBox::place(int width, bool apply) const {
    width = std::max(width, 1);
    int x = 0, y = 0, line = 0;
    for (QWidget* w : items_) {
        if (w->isHidden()) continue;
        // The size the item takes: its hint within its own bounds, so a fixed-size tile never overlaps the next.
        const QSize s = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
        if (x > 0 && x + s.width() > width) {
            x = 0;
            y += line + v_;
            line = 0;
        }
        if (apply) w->setGeometry(x, y, std::min(s.width(), width), s.height());
        x += s.width() + h_;
        line = std::max(line, s.height());
    }
    return y + line;
}

int KitFlowBox::heightForWidth(int width) const { return place(width, false); }

// A modest preferred width, so a long flow never widens the page holding it;
// the layout then asks heightForWidth at the width it gives.
QSize KitFlowBox::sizeHint() const { return {300, heightForWidth(300)}; }

QSize KitFlowBox::minimumSizeHint() const { return {0, heightForWidth(std::max(width(), 1))}; }

void KitFlowBox::resizeEvent(QResizeEvent* e) {
    place(e->size().width(), true);
    QWidget::resizeEvent(e);
}

void KitFlowBox::childEvent(QChildEvent* e) {
    // An item deleted or moved elsewhere leaves the flow.
    if (e->removed()) items_.removeIf([child = e->child()](QWidget* w) { return static_cast<QObject*>(w) == child; });
    QWidget::childEvent(e);
}
