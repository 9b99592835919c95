#pragma once

// Installs the billing back office: its console sections and the sheets the
// enterprise billing tab opens (PlatformRoutes).
void registerBillingConsoleScreens();
