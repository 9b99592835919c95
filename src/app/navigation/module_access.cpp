/*
 * Every module is open: the answer is true whatever name is passed.
 */
#include "app/navigation/module_access.h"

bool canAccessModule(const QString&) { return true; }
