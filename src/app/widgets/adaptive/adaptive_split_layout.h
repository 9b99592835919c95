#pragma once

#include "core/platform/adaptive_breakpoint.h"

#include <QWidget>
#include <optional>

// Two panes side by side from 960 px (the trailing one at the auth form
// column width), stacked below.
class AdaptiveSplitLayout : public QWidget {
    Q_OBJECT
public:
    AdaptiveSplitLayout(QWidget* leading, QWidget* trailing, std::optional<AdaptiveMetrics> metrics = std::nullopt,
                        int leadingFlex = 1, QWidget* parent = nullptr);
    // Without its panes yet: they are best made under the split itself and
    // handed to setPanes(), as a built pane moved in is styled again.
    explicit AdaptiveSplitLayout(std::optional<AdaptiveMetrics> metrics, int leadingFlex = 1, QWidget* parent = nullptr);
    void setPanes(QWidget* leading, QWidget* trailing);
    static double classGap(AdaptiveBreakpoint b);
    bool isSideBySide() const;
    int gap() const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    AdaptiveMetrics currentMetrics() const;
    QWidget* leading_ = nullptr;
    QWidget* trailing_ = nullptr;
    std::optional<AdaptiveMetrics> metrics_;
    int leadingFlex_;
};
