#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// The sign-in screens' backdrop: a soft diagonal gradient, a faint 32 px grid
// and four glowing orbs against the edges, with the child on top.
class AdaptiveAuthBackground : public QWidget {
    Q_OBJECT
public:
    explicit AdaptiveAuthBackground(QWidget* child, QWidget* parent = nullptr);
    struct Orb {
        double diameter;
        QRgb color;
        double opacity;
        // Distances of the orb's edges from the window's edges; negative values reach past them.
        double top, right, bottom, left;
        bool useTop, useRight;
    };
    static QList<Orb> orbs();

    // Draws the backdrop of a `size` (logical pixels, at `ratio`) on a worker
    // thread, for the next backdrop of that size to paint: drawn on the
    // screen's thread it cost the sign-in card's first frame some 30-45 ms
    // on a busy machine. The drawing never outlives `owner` (which waits
    // for it when destroyed); another call replaces it.
    static void prepare(QSize size, qreal ratio, QObject* owner);
    // Lets a prepared backdrop go unused (the session check led elsewhere).
    static void dropPrepared();
    // The backdrop of a size, as the widget paints it.
    static QImage draw(QSize size, qreal ratio);
    // How many backdrops were drawn while painting, on the screen's thread.
    static int drawnWhilePaintingForTesting();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    QWidget* child_;
    // The backdrop drawn once per size: the animations on top of it (the
    // partners strip, the hero, a busy button) repaint it many times a second.
    QPixmap cache_;
};
