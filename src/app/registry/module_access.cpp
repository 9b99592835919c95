/*
 * Accepts every module key, so module checks never narrow access.
 */
#include "app/registry/module_access.h"

bool canAccessModule(const QString&) { return true; }
