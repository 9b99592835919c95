#pragma once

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

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void paintBackdrop(QPainter& p) const;
    QWidget* child_;
    // The backdrop drawn once per size: the animations on top of it (the
    // partners strip, the hero, a busy button) repaint it many times a second.
    QPixmap cache_;
};
