/*
 * Paints a plain or ruled ground and repaints whenever its look is set.
 */
#include "app/widgets/printing/printing_backdrop.h"

#include <QPainter>

PrintingBackdrop::PrintingBackdrop(QWidget* parent) : QWidget(parent) {
    // Qt then skips erasing the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PrintingBackdrop::setLook(QColor fill, bool ruled) {
    fill_ = fill;
    ruled_ = ruled;
    update();
}

void PrintingBackdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    if (!ruled_) return;
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    for (int y = 0; y <= height(); y += kRuleStep) p.drawLine(0, y, width(), y);
}
