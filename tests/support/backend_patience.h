#pragma once

// How long a harness waits for the test backend to start or answer before it
// gives up. Every wait ends on the event itself (the "Listening" line, the
// reply, the screen shown); this ceiling only ends a backend that hangs or
// died, and stays under the test entries' own time limit.
inline constexpr int kBackendPatienceMs = 60000;
