#include "app/widgets/cached_drop_shadow.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPixmap>

// Qt's own blur (exported by Qt Widgets), the one its drop shadow uses: same blur, same picture.
void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly, int transposed = 0);

namespace {
int blurs = 0;

// Shadows by their whole input: size, scale, radius, colour, offset and every alpha byte, so a hit is exact.
QCache<QByteArray, QImage>& shadowCache() {
    static QCache<QByteArray, QImage> cache(16 * 1024 * 1024); // cost in bytes
    return cache;
}

// What every shadow depends on besides its source: blur, colour and offset.
void addLook(QByteArray& key, qreal radius, QColor color, QPointF offset) {
    CachedDropShadowEffect::addToKey(key, radius);
    CachedDropShadowEffect::addToKey(key, color.rgba64());
    CachedDropShadowEffect::addToKey(key, offset.x());
    CachedDropShadowEffect::addToKey(key, offset.y());
}

QByteArray shadowKey(const QImage& source, qreal radius, QColor color, QPointF offset) {
    QByteArray key;
    key.reserve(64 + source.width() * source.height());
    CachedDropShadowEffect::addToKey(key, source.width());
    CachedDropShadowEffect::addToKey(key, source.height());
    CachedDropShadowEffect::addToKey(key, source.devicePixelRatio());
    addLook(key, radius, color, offset);
    const qsizetype header = key.size();
    key.resize(header + qsizetype(source.width()) * source.height());
    char* out = key.data() + header;
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) *out++ = char(qAlpha(line[x]));
    }
    return key;
}

// The shadow layer as Qt's drop shadow filter paints it: the source moved by the offset, its alpha blurred,
// then filled with the colour where the blur left alpha.
QImage blurredShadow(const QImage& source, qreal radius, QColor color, QPointF offset) {
    ++blurs;
    QImage tmp(source.size(), QImage::Format_ARGB32_Premultiplied);
    tmp.setDevicePixelRatio(source.devicePixelRatio());
    tmp.fill(0);
    QPainter tmpPainter(&tmp);
    tmpPainter.setCompositionMode(QPainter::CompositionMode_Source);
    tmpPainter.drawImage(offset, source);
    tmpPainter.end();
    QImage blurred(tmp.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(source.devicePixelRatio());
    blurred.fill(0);
    QPainter blurPainter(&blurred);
    qt_blurImage(&blurPainter, tmp, radius, false, true);
    blurPainter.end();
    tmpPainter.begin(&blurred);
    tmpPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tmpPainter.fillRect(blurred.rect(), color);
    tmpPainter.end();
    return blurred;
}
} // namespace

CachedDropShadowEffect::CachedDropShadowEffect(QObject* parent) : QGraphicsDropShadowEffect(parent) {}

int CachedDropShadowEffect::blurCount() { return blurs; }

void CachedDropShadowEffect::setShape(const QByteArray& key, ShapePainter paint) {
    if (key == shapeKey_ && bool(paint) == bool(shapePaint_)) return;
    shapeKey_ = key;
    shapePaint_ = std::move(paint);
    update();
}

bool CachedDropShadowEffect::drawFromShape(QPainter* painter) {
    const QTransform world = painter->worldTransform();
    if (world.type() > QTransform::TxTranslate || !painter->device()) return false;
    // Where Qt's shadow would put its picture: the source's bounds grown by
    // the blur and the offset, in the painter's device-independent space.
    const QRectF source = world.mapRect(sourceBoundingRect(Qt::LogicalCoordinates));
    const QRect area = boundingRectFor(source).toAlignedRect();
    if (area.isEmpty()) return false;
    const qreal dpr = painter->device()->devicePixelRatio();
    const QPointF at = source.topLeft() - QPointF(area.topLeft());
    QByteArray key = "shape:" + shapeKey_;
    for (const qreal v : {source.width(), source.height(), at.x(), at.y(), qreal(area.width()), qreal(area.height()), dpr})
        addToKey(key, v);
    addLook(key, blurRadius(), color(), offset());
    QImage shadow;
    if (const QImage* kept = shadowCache().object(key)) {
        shadow = *kept;
    } else {
        QImage shape(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        shape.setDevicePixelRatio(dpr);
        shape.fill(0);
        QPainter p(&shape);
        p.translate(at);
        shapePaint_(p, QRectF(QPointF(0, 0), source.size()));
        p.end();
        shadow = blurredShadow(shape, blurRadius(), color(), offset());
        shadowCache().insert(key, new QImage(shadow), shadow.sizeInBytes() + key.size());
    }
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(area.topLeft()), shadow);
    painter->setWorldTransform(world);
    drawSource(painter);
    return true;
}

void CachedDropShadowEffect::draw(QPainter* painter) {
    if (blurRadius() <= 0 && offset().isNull()) {
        drawSource(painter);
        return;
    }
    if (shapePaint_ && drawFromShape(painter)) return;
    // In device coordinates, as Qt's shadow draws, so the pixmap is never scaled.
    QPoint at;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &at, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull()) return;
    QImage source = pixmap.toImage();
    if (source.format() != QImage::Format_ARGB32_Premultiplied && source.format() != QImage::Format_ARGB32)
        source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QByteArray key = shadowKey(source, blurRadius(), color(), offset());
    QImage shadow;
    if (const QImage* kept = shadowCache().object(key)) {
        shadow = *kept;
    } else {
        shadow = blurredShadow(source, blurRadius(), color(), offset());
        shadowCache().insert(key, new QImage(shadow), shadow.sizeInBytes() + key.size());
    }
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(at), shadow);
    painter->drawPixmap(QPointF(at), pixmap);
    painter->setWorldTransform(restore);
}
