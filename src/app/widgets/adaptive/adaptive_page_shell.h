#pragma once

#include "core/platform/adaptive_breakpoint.h"

#include <QWidget>
#include <optional>

// Centres a page at the content maximum width with side padding by width class.
class AdaptivePageShell : public QWidget {
    Q_OBJECT
public:
    AdaptivePageShell(QWidget* child, std::optional<AdaptiveMetrics> metrics = std::nullopt, bool fullWidth = false,
                      QWidget* parent = nullptr);
    static double sidePadding(AdaptiveBreakpoint b, bool fullWidth);
    // The child's rectangle inside a frame of this size.
    QRect childRectFor(const QSize& size) const;
    QWidget* child() const { return child_; }
    // Takes a page built inside this shell (no move, so no second styling of
    // its tree), or moves one in from elsewhere.
    void adopt(QWidget* child);
    bool hasHeightForWidth() const override { return child_ && child_->hasHeightForWidth(); }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    AdaptiveMetrics currentMetrics() const;
    QWidget* child_;
    std::optional<AdaptiveMetrics> metrics_;
    bool fullWidth_;
};
