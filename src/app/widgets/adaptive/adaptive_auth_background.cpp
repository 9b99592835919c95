#include "app/widgets/adaptive/adaptive_auth_background.h"

#include "app/theme/corvanta_tokens.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

namespace {
// A circle with no fill whose blurred shadow (blur 80, spread 20) glows.
void paintGlowOrb(QPainter& p, QPointF centre, double size, QColor color) {
    const double r = size / 2 + 20; // spread
    const double blur = 80;
    QRadialGradient g(centre, r + blur / 2);
    QColor c0 = color, c1 = color;
    c1.setAlphaF(0);
    const double solid = std::max(0.0, (r - blur / 2) / (r + blur / 2));
    g.setColorAt(0, c0);
    g.setColorAt(solid, c0);
    g.setColorAt(1, c1);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, r + blur / 2, r + blur / 2);
}
} // namespace

AdaptiveAuthBackground::AdaptiveAuthBackground(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    if (child_) child_->setParent(this);
}

QList<AdaptiveAuthBackground::Orb> AdaptiveAuthBackground::orbs() {
    return {
        {280, CorvantaColors::indigo, 0.28, -100, -50, 0, 0, true, true},
        {200, CorvantaKitColors::violet, 0.22, 180, 0, 0, -80, true, false},
        {180, CorvantaKitColors::emerald, 0.16, 0, -40, 120, 0, false, true},
        {140, CorvantaKitColors::sky, 0.14, 0, 0, -60, -30, false, false},
    };
}

void AdaptiveAuthBackground::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (cache_.size() != pixels || cache_.devicePixelRatio() != ratio) {
        cache_ = QPixmap(pixels);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(Qt::transparent);
        QPainter cp(&cache_);
        paintBackdrop(cp);
    }
    QPainter p(this);
    const QRect r = event->rect();
    p.drawPixmap(r, cache_, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}

void AdaptiveAuthBackground::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours come from the theme, which a change of language re-applies.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) cache_ = QPixmap();
}

void AdaptiveAuthBackground::paintBackdrop(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(rect().topLeft(), rect().bottomRight());
    bg.setColorAt(0, CorvantaColors::color(CorvantaKitColors::authLilac));
    bg.setColorAt(0.35, CorvantaColors::color(CorvantaKitColors::authIce));
    bg.setColorAt(0.7, CorvantaColors::color(CorvantaKitColors::authMint));
    bg.setColorAt(1, CorvantaColors::color(CorvantaColors::pageBackground));
    p.fillRect(rect(), bg);

    p.setPen(QPen(CorvantaColors::withOpacity(CorvantaColors::indigo, 0.04), 1));
    for (int x = 0; x < width(); x += 32) p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, height()));
    for (int y = 0; y < height(); y += 32) p.drawLine(QPointF(0, y + 0.5), QPointF(width(), y + 0.5));

    const double W = width(), H = height();
    for (const Orb& o : orbs()) {
        const double x = o.useRight ? W - o.right - o.diameter : o.left;
        const double y = o.useTop ? o.top : H - o.bottom - o.diameter;
        paintGlowOrb(p, QPointF(x + o.diameter / 2, y + o.diameter / 2), o.diameter,
                     CorvantaColors::withOpacity(o.color, o.opacity));
    }
}

void AdaptiveAuthBackground::resizeEvent(QResizeEvent*) {
    if (child_) child_->setGeometry(rect());
}
