#pragma once

#include <QString>

// The backend's own user-facing texts follow the language the client sends
// ("fr_FR", "en_US", "tr_TR"); French when none or another is given.
inline QString localized(const QString& locale, const QString& fr, const QString& en, const QString& tr) {
    if (locale.startsWith(QLatin1String("en"), Qt::CaseInsensitive)) return en;
    if (locale.startsWith(QLatin1String("tr"), Qt::CaseInsensitive)) return tr;
    return fr;
}
