#pragma once

// A drop shadow that blurs once per shape. Qt's drop shadow blurs the widget's
// alpha again on every repaint, though the shadow depends on nothing else:
// tiles of one size, corner radius and shadow colour share one blurred image,
// and a tile repainted for a hover or new text reuses it. The picture is the
// same as QGraphicsDropShadowEffect's, pixel for pixel.

#include <QGraphicsDropShadowEffect>

class CachedDropShadowEffect : public QGraphicsDropShadowEffect {
    Q_OBJECT
public:
    explicit CachedDropShadowEffect(QObject* parent = nullptr);

    // How many shadows were blurred since the program started (the cache's misses).
    static int blurCount();

protected:
    void draw(QPainter* painter) override;
};
