#pragma once

// Installs the console's operations area: the settings, referentials and help
// pages, and for the contract suites its lists and forms.
void registerOperationsConsoleScreens();
