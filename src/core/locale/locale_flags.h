#pragma once

#include <QString>

// The flag glyph of a two-letter country code; a globe for anything else.
QString localeFlagEmoji(const QString& countryCode);
