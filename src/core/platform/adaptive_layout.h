/*
 * Decides by window width whether the expanded layout applies, from 960 up.
 */
#pragma once

class QWidget;

class AdaptiveLayout {
public:
    static double widthOf(const QWidget* widget);
    static bool isExpanded(const QWidget* widget);
    static bool isExpandedWidth(double width) { return width >= 960; } // false for NaN
};
