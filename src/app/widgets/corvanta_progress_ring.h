/*
 * Declares a fixed-size busy indicator that needs no calls once it is built, since its show and
 * hide events run the animation.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// An indeterminate circular progress indicator. It animates only while visible.
class CorvantaProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit CorvantaProgressRing(int diameter, double strokeWidth, QColor color, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    int diameter_;
    double stroke_;
    QColor color_;
    QVariantAnimation* spin_;
    // Position within the current loop, from 0 to 1; the arc's start and length both follow from
    // it.
    double phase_ = 0;
};
