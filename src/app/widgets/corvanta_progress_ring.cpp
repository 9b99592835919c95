/*
 * Draws a turning arc whose length swells and shrinks, driven by one endless animation. Each
 * animation step stores phase_ and asks for a repaint, and paintEvent derives the whole picture
 * from phase_. Showing the widget starts the animation and hiding it stops it.
 */
#include "app/widgets/corvanta_progress_ring.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

CorvantaProgressRing::CorvantaProgressRing(int diameter, double strokeWidth, QColor color, QWidget* parent)
    : QWidget(parent), diameter_(diameter), stroke_(strokeWidth), color_(color), spin_(new QVariantAnimation(this)) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TranslucentBackground);
    spin_->setStartValue(0.0);
    spin_->setEndValue(1.0);
    spin_->setDuration(1333);
    // A loop count of -1 repeats until stop() is called.
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toDouble();
        update();
    });
}

QSize CorvantaProgressRing::sizeHint() const { return {diameter_, diameter_}; }
bool CorvantaProgressRing::isAnimating() const { return spin_->state() == QAbstractAnimation::Running; }

void CorvantaProgressRing::showEvent(QShowEvent*) { spin_->start(); }
void CorvantaProgressRing::hideEvent(QHideEvent*) { spin_->stop(); }

void CorvantaProgressRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color_, stroke_, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // The pen is centred on its path, so half its width is kept free. A 40 px ring with a 4 px
    // stroke runs from 2 to 38 and its edge just touches the widget's border.
    const double inset = stroke_ / 2.0;
    const QRectF r(inset, inset, width() - stroke_, height() - stroke_);
    // The arc grows and shrinks while it turns, like the usual indeterminate ring.
    const double sweep = 30 + 240 * (0.5 - 0.5 * std::cos(phase_ * 2 * M_PI));
    // One loop makes two full clockwise turns and the sweep is 30 degrees at both ends, so phase 1
    // joins phase 0 without a jump. At phase 0.5 the sweep is 270 degrees.
    const double start = -phase_ * 720.0;
    // drawArc counts in sixteenths of a degree, so 270 degrees become 4320.
    p.drawArc(r, static_cast<int>(start * 16), static_cast<int>(sweep * 16));
}
