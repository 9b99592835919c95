/*
 * Places one child inside a frame, either centred in a box of limited width or across the whole
 * frame, less a side padding chosen by breakpoint. childRectFor() holds the geometry that adopt(),
 * resizeEvent() and heightForWidth() share, so the reported height belongs to the width the child
 * really gets.
 */
#include "app/widgets/adaptive/adaptive_page_shell.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

AdaptivePageShell::AdaptivePageShell(QWidget* child, std::optional<AdaptiveMetrics> metrics, bool fullWidth,
                                     QWidget* parent)
    : QWidget(parent), child_(child), metrics_(metrics), fullWidth_(fullWidth) {
    if (child_) child_->setParent(this);
}

double AdaptivePageShell::sidePadding(AdaptiveBreakpoint b, bool fullWidth) {
    if (fullWidth && b != AdaptiveBreakpoint::compact) return 0;
    switch (b) {
    case AdaptiveBreakpoint::compact: return 18;
    case AdaptiveBreakpoint::medium: return 28;
    case AdaptiveBreakpoint::expanded: return 36;
    case AdaptiveBreakpoint::wide: return 48;
    case AdaptiveBreakpoint::ultraWide: return 64;
    }
    return 18;
}

void AdaptivePageShell::adopt(QWidget* child) {
    child_ = child;
    if (!child_) return;
    if (child_->parentWidget() != this) child_->setParent(this);
    // A shell that already has its size gets no resize event for a new child, so the child is
    // placed here.
    child_->setGeometry(childRectFor(size()));
    updateGeometry();
}

AdaptiveMetrics AdaptivePageShell::currentMetrics() const { return metrics_ ? *metrics_ : AdaptiveMetrics::of(this); }

QRect AdaptivePageShell::childRectFor(const QSize& size) const {
    const AdaptiveMetrics m = currentMetrics();
    const int s = int(sidePadding(m.breakpoint, fullWidth_));
    const int W = size.width();
    if (!fullWidth_ && m.breakpoint != AdaptiveBreakpoint::compact) {
        // With W 1400, a content maximum of 1200 and padding 36, x is 100 and the child starts at
        // 136, 1128 wide.
        const int box = int(std::clamp(m.contentMaxWidth(), 0.0, double(std::max(0, W))));
        const int x = (W - box) / 2;
        return QRect(x + s, 0, std::max(0, box - 2 * s), size.height());
    }
    return QRect(s, 0, std::max(0, W - 2 * s), size.height());
}

int AdaptivePageShell::heightForWidth(int w) const {
    const QRect r = childRectFor(QSize(w, 0));
    return child_ ? child_->heightForWidth(r.width()) : 0;
}

QSize AdaptivePageShell::sizeHint() const { return child_ ? child_->sizeHint() : QSize(); }

void AdaptivePageShell::resizeEvent(QResizeEvent*) {
    if (child_) child_->setGeometry(childRectFor(size()));
}

bool AdaptivePageShell::event(QEvent* e) {
    // The shell has no layout of its own, so it passes a child's changed size hints on to the
    // layout above it.
    if (e->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::event(e);
}
