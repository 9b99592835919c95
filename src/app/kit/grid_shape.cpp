/*
 * Keeps the ratio as a dynamic property on the view itself, so a view never set reads as 0.
 */
#include "app/kit/grid_shape.h"

#include <QAbstractItemView>
#include <QVariant>
#include <QtMath>

namespace {
constexpr const char* kAspect = "kitGridAspect";
}

void KitGridAspect::set(QAbstractItemView* view, double widthOverHeight) {
    if (!view) return;
    const double ratio = widthOverHeight > 0 ? widthOverHeight : 0;
    // The 1 is added because qFuzzyCompare is unreliable against 0; an unchanged ratio costs no
    // new layout.
    if (qFuzzyCompare(1 + of(view), 1 + ratio)) return;
    view->setProperty(kAspect, ratio);
    // The cells take their new height at once.
    view->doItemsLayout();
}

double KitGridAspect::of(const QAbstractItemView* view) { return view ? view->property(kAspect).toDouble() : 0; }

int KitGridAspect::cardHeight(const QAbstractItemView* view, int cellWidth, int linesHeight) {
    const double ratio = of(view);
    if (ratio <= 0 || cellWidth <= 0) return linesHeight;
    // At 1.55 a 310 px cell gives 200; lines of 220 win.
    return qMax(linesHeight, qRound(cellWidth / ratio));
}
