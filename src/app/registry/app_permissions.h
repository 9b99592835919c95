#pragma once

#include "app/registry/app_sections.h"

#include <QList>
#include <QString>
#include <optional>

struct AppBottomNavItem {
    AppSection section;
    char32_t icon; // Lucide code point
    QString label;
};

std::optional<QString> permissionKeyForSection(AppSection section);
// Allowed when the section has no key or the signed-in role grants it.
bool canAccessSection(AppSection section);
AppSection firstAllowedSection(const AppLocalizations& l10n);

QList<AppBottomNavItem> buildBottomNavItems(const AppLocalizations& l10n);
QList<AppBottomNavItem> visibleBottomNavItems(const AppLocalizations& l10n);
int bottomNavIndexForSection(AppSection section, const QList<AppBottomNavItem>& items);
