// Resource identifiers of corvanta.exe.
#pragma once

#define IDI_APP_ICON 101
