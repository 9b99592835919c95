#pragma once

// Pages of the security area that only its own hub opens.

#include "app/registry/screen_registry.h"

namespace SecurityRoutes {
inline constexpr Route<NoArg> franchise{"franchise", std::nullopt};
} // namespace SecurityRoutes
