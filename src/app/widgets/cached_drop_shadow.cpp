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

QByteArray shadowKey(const QImage& source, qreal radius, QColor color, QPointF offset) {
    QByteArray key;
    key.reserve(64 + source.width() * source.height());
    const auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(source.width());
    put(source.height());
    put(source.devicePixelRatio());
    put(radius);
    put(color.rgba64());
    put(offset.x());
    put(offset.y());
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
QImage blurredShadow(const QPixmap& px, qreal radius, QColor color, QPointF offset) {
    ++blurs;
    QImage tmp(px.size(), QImage::Format_ARGB32_Premultiplied);
    tmp.setDevicePixelRatio(px.devicePixelRatio());
    tmp.fill(0);
    QPainter tmpPainter(&tmp);
    tmpPainter.setCompositionMode(QPainter::CompositionMode_Source);
    tmpPainter.drawPixmap(offset, px);
    tmpPainter.end();
    QImage blurred(tmp.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(px.devicePixelRatio());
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

void CachedDropShadowEffect::draw(QPainter* painter) {
    if (blurRadius() <= 0 && offset().isNull()) {
        drawSource(painter);
        return;
    }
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
        shadow = blurredShadow(pixmap, blurRadius(), color(), offset());
        shadowCache().insert(key, new QImage(shadow), shadow.sizeInBytes() + key.size());
    }
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(at), shadow);
    painter->drawPixmap(QPointF(at), pixmap);
    painter->setWorldTransform(restore);
}
