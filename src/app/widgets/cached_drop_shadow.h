#pragma once

// A drop shadow that blurs once per shape. Qt's drop shadow blurs the widget's
// alpha again on every repaint, though the shadow depends on nothing else:
// tiles of one size, corner radius and shadow colour share one blurred image,
// and a tile repainted for a hover or new text reuses it. The picture is the
// same as QGraphicsDropShadowEffect's, pixel for pixel.
//
// Given the source's shape (a box with an opaque fill), the shadow is made
// from that shape and the source paints straight to the screen: otherwise the
// whole source is painted into a picture on every repaint first, only to read
// its alpha (a large card with its content, several times per sheet).

#include <QByteArray>
#include <QGraphicsDropShadowEffect>
#include <functional>

class CachedDropShadowEffect : public QGraphicsDropShadowEffect {
    Q_OBJECT
public:
    explicit CachedDropShadowEffect(QObject* parent = nullptr);

    // How many shadows were blurred since the program started (the cache's misses).
    static int blurCount();

    // Paints the source's alpha into a rectangle of its size. The key names
    // what the shape depends on besides the size; an empty painter goes back
    // to reading the alpha off the painted source.
    using ShapePainter = std::function<void(QPainter&, const QRectF&)>;
    void setShape(const QByteArray& key, ShapePainter paint);
    // Appends a plain value's bytes to a key (shape keys and the cache's own).
    template <typename T>
    static void addToKey(QByteArray& key, const T& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

protected:
    void draw(QPainter* painter) override;

private:
    bool drawFromShape(QPainter* painter);

    QByteArray shapeKey_;
    ShapePainter shapePaint_;
};
