#pragma once

#include <QString>

// Where this test process keeps its preferences (a fresh temporary folder).
QString testPreferencesDirectory();

// Puts the process-wide singletons back to their start state between tests.
void resetTestEnvironment();

// Test programs run without the optional modules (web view, camera): their
// fallbacks show. A test that drives the real web view or camera module calls
// this first; the next reset switches them off again. The web view runs
// headless: no sandbox (tests may run as root), no GPU.
void useOptionalModules();
