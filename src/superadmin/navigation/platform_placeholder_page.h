#pragma once

#include "superadmin/registry/platform_sections.h"

#include <QWidget>

// Stands in for a console section that has no page of its own yet: what the
// section is for and the tables it works on. No action, no request.
class PlatformPlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlatformPlaceholderPage(PlatformSection section, QWidget* parent = nullptr);
    PlatformSection section() const { return section_; }

private:
    PlatformSection section_;
};
