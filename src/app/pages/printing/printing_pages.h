#pragma once

// Installs the printing screens other screens reach: the receipt viewer (a
// route and the point of sale's hooks) and the two printer settings sheets.
void registerPrintingPages();
