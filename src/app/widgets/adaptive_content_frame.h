#pragma once

#include "app/widgets/adaptive/adaptive_page_shell.h"

// The shell's frame around each page on wide windows: a page shell with the
// window's metrics.
class AdaptiveContentFrame : public AdaptivePageShell {
    Q_OBJECT
public:
    explicit AdaptiveContentFrame(QWidget* child, bool fullWidth = false, QWidget* parent = nullptr)
        : AdaptivePageShell(child, std::nullopt, fullWidth, parent) {}
};
