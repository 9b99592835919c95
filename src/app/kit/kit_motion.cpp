/*
 * Holds one process-wide switch, on at start, without any locking.
 */
#include "app/kit/kit_motion.h"

namespace {
bool motionOn = true;
} // namespace

bool KitMotion::enabled() { return motionOn; }
void KitMotion::setEnabled(bool on) { motionOn = on; }
