#pragma once

// Routes of the life-cycle prompts, apart from the screen registry's own list
// so that only the few screens that reach them depend on them.
#include "app/registry/screen_registry.h"

// What the rating prompt counts.
enum class PositiveAction { saleCompleted, productSaved };

namespace Routes {
// The update page, after a check (the profile's quick actions).
inline constexpr Route<NoArg> appUpdate{"appUpdate", std::nullopt};
// A moment the rating prompt counts (a completed sale, a new product); the
// prompt may follow when its rules allow. Nothing opens when not installed.
inline constexpr Route<PositiveAction> positiveAction{"positiveAction", std::nullopt};
} // namespace Routes
