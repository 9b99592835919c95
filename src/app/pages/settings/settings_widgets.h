#pragma once

// The pieces the settings page and its dedicated panels share: the accent and
// a text in a size and weight.

#include "app/theme/corvanta_roles.h"

#include <QFont>
#include <QRgb>
#include <QString>

class QLabel;

inline constexpr QRgb settingsAccentColor = CorvantaRole::accent;

QLabel* settingsText(const QString& text, int size, QFont::Weight weight, QRgb color);
