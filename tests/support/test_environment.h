#pragma once

#include <QString>

// Where this test process keeps its preferences (a fresh temporary folder).
QString testPreferencesDirectory();

// Puts the process-wide singletons back to their start state between tests.
void resetTestEnvironment();
