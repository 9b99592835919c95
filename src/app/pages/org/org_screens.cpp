#include "app/pages/org/boutiques_screen.h"

#include "app/registry/screen_registry.h"

void registerOrgScreens() {
    ScreenRegistry::section(AppSection::boutiques, [](const SectionContext&) -> QWidget* { return new BoutiquesScreen; });
}
