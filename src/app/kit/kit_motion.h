#pragma once

// Whether the kit animates its changes (a sheet opening or closing, the tab
// bar's pills sliding). Off, every change shows its end at once. On unless
// told; tests turn it off with CorvantaModalRoute::setAnimationsEnabled(false),
// which sets this one switch.
//
//   if (KitMotion::enabled() && isVisible()) slide->start(); else jump();

namespace KitMotion {
bool enabled();
void setEnabled(bool on);
} // namespace KitMotion
