#pragma once

// Puts the system's print and save dialogs, over the active window, behind
// the printing service's PrintDialogs.
void installSystemPrintDialogs();
