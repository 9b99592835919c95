/*
 * Places two child panes by hand on each resize, with no QLayout: in a row once the metrics' width
 * reaches 960, in a column below that. Metrics given at construction are used as they are; without
 * them they are asked for anew at each call. The same metrics choose the gap, and nothing is
 * placed until both panes are set.
 */
#include "app/widgets/adaptive/adaptive_split_layout.h"

#include <algorithm>

AdaptiveSplitLayout::AdaptiveSplitLayout(QWidget* leading, QWidget* trailing, std::optional<AdaptiveMetrics> metrics,
                                         int leadingFlex, QWidget* parent)
    : AdaptiveSplitLayout(metrics, leadingFlex, parent) {
    setPanes(leading, trailing);
}

AdaptiveSplitLayout::AdaptiveSplitLayout(std::optional<AdaptiveMetrics> metrics, int leadingFlex, QWidget* parent)
    : QWidget(parent), metrics_(metrics), leadingFlex_(leadingFlex) {}

void AdaptiveSplitLayout::setPanes(QWidget* leading, QWidget* trailing) {
    leading_ = leading;
    trailing_ = trailing;
    // Both panes must be non-null. setParent() hides a pane it moves, so one moved into a split
    // that is already visible needs a show().
    for (QWidget* pane : {leading, trailing})
        if (pane->parentWidget() != this) pane->setParent(this);
}

double AdaptiveSplitLayout::classGap(AdaptiveBreakpoint b) {
    switch (b) {
    case AdaptiveBreakpoint::compact: return 0;
    case AdaptiveBreakpoint::medium: return 20;
    case AdaptiveBreakpoint::expanded: return 32;
    case AdaptiveBreakpoint::wide: return 40;
    case AdaptiveBreakpoint::ultraWide: return 48;
    }
    return 0;
}

AdaptiveMetrics AdaptiveSplitLayout::currentMetrics() const { return metrics_ ? *metrics_ : AdaptiveMetrics::of(this); }
bool AdaptiveSplitLayout::isSideBySide() const { return currentMetrics().width >= 960; }

int AdaptiveSplitLayout::gap() const {
    const double g = classGap(currentMetrics().breakpoint);
    if (isSideBySide()) return int(g);
    // Stacked panes don't touch: compact's 0 becomes 20, the other classes keep their own gap.
    return int(g > 0 ? g : 20);
}

void AdaptiveSplitLayout::resizeEvent(QResizeEvent*) {
    if (!leading_ || !trailing_) return;
    const AdaptiveMetrics m = currentMetrics();
    const int W = width(), H = height(), g = gap();
    if (isSideBySide()) {
        // One flexible pane: it takes whatever the fixed trailing column leaves.
        const int tw = std::min(W, int(m.authFormColumnWidth()));
        // With W 1000, a gap of 32 and a column of 400, the leading pane gets 568 and the trailing
        // one starts at 600.
        const int lw = std::max(0, W - g - tw);
        leading_->setGeometry(0, 0, lw, H);
        trailing_->setGeometry(lw + g, 0, tw, H);
        return;
    }
    const int natural = leading_->hasHeightForWidth() ? leading_->heightForWidth(W) : leading_->sizeHint().height();
    // The upper bound stays at 0 or more, as std::clamp() needs low <= high.
    const int lh = std::clamp(std::max(natural, leading_->minimumHeight()), 0, std::max(0, H));
    leading_->setGeometry(0, 0, W, lh);
    trailing_->setGeometry(0, lh + g, W, std::max(0, H - lh - g));
}
