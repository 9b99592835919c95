#pragma once

// Whether the desktop session's message bus can be reached without starting
// one: on Linux its address is set, or the user's runtime folder holds the bus
// socket (a systemd session, which the D-Bus libraries find without an
// address). Where neither holds, a first connection makes the D-Bus library
// launch a bus of its own (dbus-launch) and wait for it, a quarter of a second
// of the UI thread, for a bus no keyring or notification server of the
// session listens on. Elsewhere always true. Read from the environment at
// each call.
bool sessionBusReachable();
