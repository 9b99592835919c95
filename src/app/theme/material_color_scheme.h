#pragma once

#include <QColor>
#include <QRgb>

// Colour roles of a Material 3 light scheme, derived from one seed colour with
// the tonal-spot core palettes (primary at the seed's hue, chroma >= 48;
// secondary chroma 16; tertiary hue + 60, chroma 24; neutrals 4 and 8; error
// hue 25, chroma 84). Tones are picked in HCT, so equal tones have equal L*
// whatever the hue, which keeps text/container contrast predictable.
struct MaterialColorScheme {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor background, onBackground, surface, onSurface;
    QColor surfaceVariant, onSurfaceVariant, outline, outlineVariant;
    QColor shadow, scrim, inverseSurface, onInverseSurface, inversePrimary;

    // The scheme exactly as the algorithm gives it (surface = neutral tone 99).
    // A theme that wants a pure white surface sets it afterwards.
    static MaterialColorScheme lightFromSeed(QRgb seed);
};

namespace detail {

// L* (CIE Lab lightness, 0..100) of an sRGB colour; HCT's "tone".
double lstarFromArgb(QRgb argb);

// Hue (degrees), chroma and tone of a colour in HCT: CAM16 hue and chroma
// under the default sRGB viewing conditions, L* as tone.
struct Hct {
    double hue = 0.0;
    double chroma = 0.0;
    double tone = 0.0;

    static Hct fromArgb(QRgb argb);
};

// The sRGB colour with the given hue and tone and the given chroma, or, when
// that chroma is out of gamut, the most chromatic colour of that hue and tone.
QRgb argbFromHct(double hue, double chroma, double tone);

// Colours of one hue and chroma at any tone (0 black .. 100 white).
class TonalPalette {
public:
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}
    QRgb tone(double t) const { return argbFromHct(m_hue, m_chroma, t); }
    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }

private:
    double m_hue;
    double m_chroma;
};

} // namespace detail
