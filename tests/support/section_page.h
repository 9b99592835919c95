#pragma once

// A registered section's page as the home builds it, with a context whose
// moves do nothing (a suite opens one page at a time).
#include "app/registry/screen_registry.h"

inline QWidget* makeTestSectionPage(AppSection section, QWidget* home, QWidget* parent = nullptr) {
    SectionContext context;
    context.home = home;
    context.parent = parent;
    context.navigate = [](AppSection) {};
    context.resumeSale = [](qint64) {};
    context.logout = [] {};
    context.clearPendingSale = [] {};
    return ScreenRegistry::sectionPage(section, context);
}
