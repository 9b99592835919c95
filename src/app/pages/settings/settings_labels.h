#pragma once

// The shared wording of the enterprise's business sector codes, used by the
// profile and sign-up screens. Only exact codes are translated; any other
// code is shown as it is, an empty one as "—".

#include <QString>

class AppLocalizations;

class SettingsLabels {
public:
    SettingsLabels() = delete;
    static QString sector(const AppLocalizations& localizations, const QString& code);
    // In the current interface language.
    static QString sector(const QString& code);
};
