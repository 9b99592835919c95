#pragma once

#include <QColor>
#include <QRgb>

// Design tokens: every colour, radius and spacing a screen uses is named here
// once; screens refer to the names, never to literals.
struct CorvantaColors {
    // Brand and neutrals.
    static constexpr QRgb indigo = 0xFF4F46E5;      // accent, seed of the colour scheme
    static constexpr QRgb ink = 0xFF0F172A;         // primary text
    static constexpr QRgb slate = 0xFF64748B;       // secondary text
    static constexpr QRgb slateLight = 0xFF94A3B8;  // hints, tertiary text
    static constexpr QRgb line = 0xFFE2E8F0;        // borders and dividers
    static constexpr QRgb pageBackground = 0xFFF8FAFC;
    static constexpr QRgb surface = 0xFFFFFFFF;
    static constexpr QRgb splashBackground = 0xFFF9FAFB;
    static constexpr QRgb danger = 0xFFEF4444;

    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }
    static QColor withOpacity(QRgb argb, double opacity) {
        QColor c = QColor::fromRgba(argb);
        c.setAlphaF(static_cast<float>(opacity));
        return c;
    }
};

struct CorvantaSpacing {
    static constexpr int xxs = 2;
    static constexpr int xs = 4;
    static constexpr int s6 = 6;
    static constexpr int sm = 8;
    static constexpr int md = 12;
    static constexpr int lg = 16;
    static constexpr int xl = 24;
};

struct CorvantaRadii {
    static constexpr int field = 14;
};

// Text field look of the theme.
struct CorvantaFieldStyle {
    static constexpr double fillOpacity = 0.92;
    static constexpr int paddingH = 16;
    static constexpr int paddingV = 15;
    static constexpr int hintSize = 14;
    static constexpr double enabledBorderOpacity = 0.90;
    static constexpr double focusedBorderWidth = 1.5;
};

struct CorvantaFonts {
    static constexpr const char* title = "Outfit";          // titles and figures
    static constexpr const char* body = "Plus Jakarta Sans"; // labels and body text
    static constexpr const char* icons = "lucide";
};
