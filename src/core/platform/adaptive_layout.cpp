/*
 * Measures a widget's top-level window; a null widget has width 0 and is not expanded.
 */
#include "core/platform/adaptive_layout.h"

#include <QWidget>

double AdaptiveLayout::widthOf(const QWidget* widget) { return widget ? widget->window()->width() : 0; }

bool AdaptiveLayout::isExpanded(const QWidget* widget) { return isExpandedWidth(widthOf(widget)); }
