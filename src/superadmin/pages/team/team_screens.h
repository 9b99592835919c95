#pragma once

// Installs the operator-team area's console pages, its sheets behind the
// console's hooks and routes, and the start of a support session.
void registerTeamScreens();
