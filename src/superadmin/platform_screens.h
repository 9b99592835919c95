#pragma once

// The console's composition point: installs every console section page and
// the tenant shell's end-of-impersonation action. Run again after a registry
// reset: entries are replaced. Later console areas add their line here.
void registerConsoleScreens();
