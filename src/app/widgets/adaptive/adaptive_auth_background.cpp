/*
 * Paints a decorative gradient, grid and orbs into an image and copies it to the screen from a
 * cached pixmap. The image can be drawn ahead on a pool thread: prepare() puts a job into one
 * shared slot, and the next paintEvent() that needs a new pixmap empties that slot, taking the
 * image when size and ratio match and drawing its own otherwise. The slot has no lock, so
 * prepare(), dropPrepared() and painting belong on the GUI thread; the job's mutex guards only the
 * hand-over of the image.
 */
#include "app/widgets/adaptive/adaptive_auth_background.h"

#include "app/theme/corvanta_tokens.h"

#include <QMutex>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QThreadPool>
#include <QWaitCondition>
#include <memory>
#include <utility>

namespace {
// A circle with no fill whose blurred shadow (blur 80, spread 20) glows.
void paintGlowOrb(QPainter& p, QPointF centre, double size, QColor color) {
    // For the 280 px orb r is 160, the gradient ends at 200 and stays solid up to 120, which is
    // stop 0.6. The fade is thus 80 px wide and centred on r.
    const double r = size / 2 + 20; // spread
    const double blur = 80;
    QRadialGradient g(centre, r + blur / 2);
    QColor c0 = color, c1 = color;
    c1.setAlphaF(0);
    // Below a size of 40 the inner radius would be negative, and a gradient stop has to lie
    // between 0 and 1.
    const double solid = std::max(0.0, (r - blur / 2) / (r + blur / 2));
    g.setColorAt(0, c0);
    g.setColorAt(solid, c0);
    g.setColorAt(1, c1);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, r + blur / 2, r + blur / 2);
}

void paintBackdrop(QPainter& p, QSize size) {
    const QRect rect(QPoint(0, 0), size);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(rect.topLeft(), rect.bottomRight());
    bg.setColorAt(0, CorvantaColors::color(CorvantaKitColors::authLilac));
    bg.setColorAt(0.35, CorvantaColors::color(CorvantaKitColors::authIce));
    bg.setColorAt(0.7, CorvantaColors::color(CorvantaKitColors::authMint));
    bg.setColorAt(1, CorvantaColors::color(CorvantaColors::pageBackground));
    p.fillRect(rect, bg);

    p.setPen(QPen(CorvantaColors::withOpacity(CorvantaColors::indigo, 0.04), 1));
    // The half pixel puts a 1 px line on the middle of a pixel row or column, so at ratio 1
    // antialiasing does not smear it over two.
    for (int x = 0; x < size.width(); x += 32) p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, size.height()));
    for (int y = 0; y < size.height(); y += 32) p.drawLine(QPointF(0, y + 0.5), QPointF(size.width(), y + 0.5));

    const double W = size.width(), H = size.height();
    for (const AdaptiveAuthBackground::Orb& o : AdaptiveAuthBackground::orbs()) {
        // With W 1000, the orb of diameter 280 and right -50 starts at 770 and ends at 1050, 50 px
        // past the edge.
        const double x = o.useRight ? W - o.right - o.diameter : o.left;
        const double y = o.useTop ? o.top : H - o.bottom - o.diameter;
        paintGlowOrb(p, QPointF(x + o.diameter / 2, y + o.diameter / 2), o.diameter,
                     CorvantaColors::withOpacity(o.color, o.opacity));
    }
}

// A backdrop being drawn on a worker thread.
struct PreparedBackdrop {
    QSize size;
    qreal ratio = 1;
    QMutex mutex;
    QWaitCondition ready;
    bool done = false;
    // Cleared by drop(). finish() then discards its image but still sets done, so a waiting owner
    // is always released.
    bool wanted = true;
    QImage image;

    void finish(QImage drawn) {
        QMutexLocker lock(&mutex);
        if (wanted) image = std::move(drawn);
        done = true;
        ready.wakeAll();
    }
    void waitUntilDone() {
        QMutexLocker lock(&mutex);
        while (!done) ready.wait(&mutex);
    }
    QImage take() {
        QMutexLocker lock(&mutex);
        while (!done) ready.wait(&mutex);
        // The connection made in prepare() keeps the job alive as long as the owner, so the pixels
        // are moved out instead of staying in it.
        return std::exchange(image, QImage());
    }
    void drop() {
        QMutexLocker lock(&mutex);
        wanted = false;
        image = QImage();
    }
};

std::shared_ptr<PreparedBackdrop>& prepared() {
    static std::shared_ptr<PreparedBackdrop> slot;
    return slot;
}

int& drawnWhilePainting() {
    static int count = 0;
    return count;
}
} // namespace

QImage AdaptiveAuthBackground::draw(QSize size, qreal ratio) {
    // paintEvent() compares the cache with the same rounded product; a different rounding here
    // would make it redraw on every paint.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintBackdrop(p, size);
    p.end();
    return image;
}

void AdaptiveAuthBackground::prepare(QSize size, qreal ratio, QObject* owner) {
    if (size.isEmpty() || !owner) return;
    auto job = std::make_shared<PreparedBackdrop>();
    job->size = size;
    job->ratio = ratio;
    // A replaced job still runs to its end on the worker; drop() only makes its result unwanted
    // and does not wait.
    if (const std::shared_ptr<PreparedBackdrop> earlier = std::exchange(prepared(), job)) earlier->drop();
    QThreadPool::globalInstance()->start([job] { job->finish(draw(job->size, job->ratio)); });
    // Never left running past its owner (the window): it paints with the
    // application's own painting threads.
    QObject::connect(owner, &QObject::destroyed, [job] { job->waitUntilDone(); });
}

void AdaptiveAuthBackground::dropPrepared() {
    if (const std::shared_ptr<PreparedBackdrop> job = std::exchange(prepared(), nullptr)) job->drop();
}

int AdaptiveAuthBackground::drawnWhilePaintingForTesting() { return drawnWhilePainting(); }

AdaptiveAuthBackground::AdaptiveAuthBackground(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    // Reparenting also makes this widget the child's owner.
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
        QImage image;
        if (const std::shared_ptr<PreparedBackdrop> job = std::exchange(prepared(), nullptr)) {
            // take() blocks until the worker has finished, so a matching drawing already under way
            // is waited for and not started a second time.
            if (job->size == size() && job->ratio == ratio) image = job->take();
            else job->drop();
        }
        if (image.isNull()) {
            ++drawnWhilePainting();
            image = draw(size(), ratio);
        }
        cache_ = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    }
    QPainter p(this);
    const QRect r = event->rect();
    // The source rectangle is in the pixmap's own pixels: at ratio 2 a 30x40 area at (10, 20) is
    // read as 60x80 from (20, 40).
    p.drawPixmap(r, cache_, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}

void AdaptiveAuthBackground::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours come from the theme, which a change of language re-applies.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) cache_ = QPixmap();
}

void AdaptiveAuthBackground::resizeEvent(QResizeEvent*) {
    if (child_) child_->setGeometry(rect());
}
