#pragma once

// Palette steps only the operator console draws with, beside CorvantaPalette
// (corvanta_tokens.h) and named the same way, by hue and shade. Kept apart so
// a console shade does not rebuild every screen; CorvantaStyle::themed knows
// them by these names ("@red300").

#include <QRgb>

struct CorvantaConsolePalette {
    static constexpr QRgb violet = 0xFF6C5CE7;    // the console's own violet: charts, role chips, sign-in dots
    static constexpr QRgb red300 = 0xFFFCA5A5;    // the border of a quiet danger button
    static constexpr QRgb red400 = 0xFFEF5350;    // an inactive employee
    static constexpr QRgb red800 = 0xFF991B1B;    // a search failure's text
    static constexpr QRgb orange300 = 0xFFFDBA74; // the border of a warning banner
    static constexpr QRgb indigo300 = 0xFFA5B4FC; // a disabled accent button
    static constexpr QRgb blue900 = 0xFF1E3A8A;   // text on the blue note
};
