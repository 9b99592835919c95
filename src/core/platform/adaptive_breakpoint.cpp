/*
 * Sorts a window width into one of five classes and derives column widths from the class. forSize
 * stores the class beside the size it came from, and the two width methods switch on that stored
 * class, so a width changed later by hand would not move it. The wider classes take a share of the
 * width held between two bounds; medium uses a fixed column and compact the whole width.
 */
#include "core/platform/adaptive_breakpoint.h"

#include <QWidget>
#include <algorithm>

namespace {
// A width that is not a number gives the lower bound rather than NaN.
double clampTo(double x, double lo, double hi) {
    // Negated on purpose: x < lo is false for NaN and would let it through to the result.
    if (!(x >= lo)) return lo;
    return std::min(x, hi);
}
} // namespace

AdaptiveBreakpoint adaptiveBreakpointForWidth(double w) {
    // A NaN fails every test and lands in the last class, on purpose.
    if (w < 600) return AdaptiveBreakpoint::compact;
    // Each test relies on the ones above having failed, so a limit belongs to the class over it:
    // 960 is expanded, not medium.
    if (w < 960) return AdaptiveBreakpoint::medium;
    if (w < 1440) return AdaptiveBreakpoint::expanded;
    if (w < 1920) return AdaptiveBreakpoint::wide;
    return AdaptiveBreakpoint::ultraWide;
}

QString toString(AdaptiveBreakpoint b) {
    switch (b) {
    case AdaptiveBreakpoint::compact: return QStringLiteral("AdaptiveBreakpoint.compact");
    case AdaptiveBreakpoint::medium: return QStringLiteral("AdaptiveBreakpoint.medium");
    case AdaptiveBreakpoint::expanded: return QStringLiteral("AdaptiveBreakpoint.expanded");
    case AdaptiveBreakpoint::wide: return QStringLiteral("AdaptiveBreakpoint.wide");
    case AdaptiveBreakpoint::ultraWide: return QStringLiteral("AdaptiveBreakpoint.ultraWide");
    }
    // Reached only by a value cast from outside the five enumerators.
    return {};
}

AdaptiveMetrics AdaptiveMetrics::forSize(double width, double height) {
    return AdaptiveMetrics{adaptiveBreakpointForWidth(width), width, height};
}

AdaptiveMetrics AdaptiveMetrics::of(const QWidget* widget) {
    // No widget counts as a zero-sized window, which is compact with column widths of 0.
    if (!widget) return forSize(0, 0);
    const QWidget* window = widget->window();
    return forSize(window->width(), window->height());
}

double AdaptiveMetrics::contentMaxWidth() const {
    switch (breakpoint) {
    case AdaptiveBreakpoint::compact: return width > 0 ? width : 0;
    case AdaptiveBreakpoint::medium: return 640;
    // At 960 the share is 902.4 and is raised to 960; at 1200 it is 1128 and stands.
    case AdaptiveBreakpoint::expanded: return clampTo(width * 0.94, 960, 1360);
    case AdaptiveBreakpoint::wide: return clampTo(width * 0.90, 1200, 1580);
    case AdaptiveBreakpoint::ultraWide: return clampTo(width * 0.86, 1400, 1760);
    }
    return width;
}

double AdaptiveMetrics::authFormColumnWidth() const {
    switch (breakpoint) {
    case AdaptiveBreakpoint::compact: return width > 0 ? width : 0;
    case AdaptiveBreakpoint::medium: return 520;
    case AdaptiveBreakpoint::expanded: return clampTo(width * 0.34, 400, 480);
    case AdaptiveBreakpoint::wide: return clampTo(width * 0.32, 440, 540);
    // 1920 gives 576, while 2000 gives 600 and is cut to 580.
    case AdaptiveBreakpoint::ultraWide: return clampTo(width * 0.30, 480, 580);
    }
    return width;
}
