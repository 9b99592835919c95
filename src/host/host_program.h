#pragma once

// The host program's start-up, written once over the platform layer.

#include "host/host_platform.h"

#include <string>
#include <string_view>
#include <vector>

// UTF-16 to UTF-8. Null or invalid UTF-16 (an unpaired surrogate) gives an
// empty text; conversion stops at the first NUL.
std::string wideToUtf8(const char16_t* text);

// The command line less the program path, as UTF-8, in order.
std::vector<std::string> commandLineArgumentsUtf8(HostPlatform& platform);

// Opens a console of the program's own and points the standard streams at it.
// Returns whether a console was opened.
bool attachOrOpenConsole(HostPlatform& platform);

// The whole program: 0 after the window was closed, 1 when the window or the
// application's view could not be made (no window is shown then).
int runHost(HostPlatform& platform);
