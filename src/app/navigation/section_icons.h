#pragma once

#include "app/registry/app_sections.h"

// The section's glyph (Lucide code point), the same in the panel and the bottom bar.
char32_t sectionIcon(AppSection section);
