#pragma once

#include <QString>

// Where this test process keeps its preferences (a fresh temporary folder).
QString testPreferencesDirectory();

// Puts every process-wide singleton, hook and test seam back to its start
// state; the harness runs it before every test.
void resetTestEnvironment();
// Records the start state (once, in main, before the first test).
void keepStartState();

// Test programs run without the optional modules (web view, camera): their
// fallbacks show. A test that drives the real web view or camera module calls
// this first; the next reset switches them off again. The web view runs
// headless: no sandbox (tests may run as root), no GPU.
void useOptionalModules();

// Whether the web view's engine runs in this test build: not under
// AddressSanitizer, where Qt WebEngine aborts inside its own allocator
// (new-delete-type-mismatch in libQt6WebEngineCore) and every preview takes
// its fallback. A test of the web view itself skips there, saying so:
//   if (!webEngineRuns()) GTEST_SKIP() << kNoWebEngineReason;
bool webEngineRuns();
inline constexpr const char* kNoWebEngineReason =
    "Qt WebEngine does not run under AddressSanitizer (it aborts in its own allocator); the previews use their fallback";
