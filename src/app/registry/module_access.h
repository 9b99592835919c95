#pragma once

#include <QString>

// Every business module is available to every enterprise: screens that name
// modules are limited by role permissions only.
bool canAccessModule(const QString& key);
