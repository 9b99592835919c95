#pragma once

#include <QString>

class QWidget;

// Width classes by logical window width.
enum class AdaptiveBreakpoint { compact = 0, medium = 1, expanded = 2, wide = 3, ultraWide = 4 };

AdaptiveBreakpoint adaptiveBreakpointForWidth(double width);
QString toString(AdaptiveBreakpoint breakpoint); // "AdaptiveBreakpoint.compact" ...
inline int indexOf(AdaptiveBreakpoint b) { return static_cast<int>(b); }

// A window's class and logical size, measured afresh on every use.
struct AdaptiveMetrics {
    AdaptiveBreakpoint breakpoint = AdaptiveBreakpoint::compact;
    double width = 0;
    double height = 0;

    static AdaptiveMetrics forSize(double width, double height);
    // The window that shows `widget` (the whole top-level, not the parent's space).
    static AdaptiveMetrics of(const QWidget* widget);

    double contentMaxWidth() const;
    double authFormColumnWidth() const;
};
