/*
 * Shifts each letter onto Unicode's regional indicator symbols, so "FR" becomes U+1F1EB U+1F1F7,
 * drawn as one flag.
 */
#include "core/locale/locale_flags.h"

QString localeFlagEmoji(const QString& countryCode) {
    const QString c = countryCode.trimmed().toUpper();
    if (c.size() != 2) return QString::fromUcs4(U"\U0001F30D", 1);
    char32_t points[2];
    for (int i = 0; i < 2; ++i) points[i] = 0x1F1E6 + (static_cast<char32_t>(c.at(i).unicode()) - 0x41);
    return QString::fromUcs4(points, 2);
}
