#pragma once

// The second and third tiers of the design tokens. Tier one, the primitive
// colours, is corvanta_tokens.h (CorvantaColors, CorvantaKitColors...). Tier
// two names what a colour is for; screens written on the kit name these
// roles, never a primitive, a hex value or a pixel count. Tier three is the
// type scale and the spacing scale.

#include "app/theme/corvanta_tokens.h"

#include <QColor>
#include <QFont>
#include <QRgb>
#include <QString>
#include <QStringList>

// ---- Tier 2: semantic colour roles.
struct CorvantaRole {
    // Text.
    static constexpr QRgb textPrimary = CorvantaColors::ink;
    static constexpr QRgb textMuted = CorvantaColors::slate;
    static constexpr QRgb textSubtle = CorvantaColors::slateLight;
    static constexpr QRgb textOnAccent = CorvantaKitColors::white;
    static constexpr QRgb textBody = CorvantaKitColors::slateDark;
    // Surfaces.
    static constexpr QRgb surfacePage = CorvantaColors::pageBackground;
    static constexpr QRgb surfaceCard = CorvantaColors::surface;
    static constexpr QRgb surfaceSunken = CorvantaKitColors::mist;
    static constexpr QRgb surfaceHover = CorvantaColors::pageBackground;
    // Lines.
    static constexpr QRgb borderSubtle = CorvantaColors::line;
    static constexpr QRgb borderFocus = CorvantaColors::indigo;
    // Accent and actions.
    static constexpr QRgb accent = CorvantaColors::indigo;
    static constexpr QRgb accentSoft = CorvantaKitColors::indigoMist;
    static constexpr QRgb destructive = CorvantaKitColors::requiredMark;
    // The accent gradient of a chart's standing-out bar: accent, then these.
    static constexpr QRgb chartAccentMid = CorvantaKitColors::indigoSoft;
    static constexpr QRgb chartAccentEnd = CorvantaKitColors::violet;
    // Status pills and banners: foreground on background.
    static constexpr QRgb statusSuccessFg = 0xFF047857;
    static constexpr QRgb statusSuccessBg = 0xFFECFDF5;
    static constexpr QRgb statusWarningFg = 0xFFB45309;
    static constexpr QRgb statusWarningBg = 0xFFFEF3C7;
    static constexpr QRgb statusDangerFg = 0xFFDC2626;
    static constexpr QRgb statusDangerBg = 0xFFFEF2F2;
    static constexpr QRgb statusInfoFg = 0xFF0369A1;
    static constexpr QRgb statusInfoBg = 0xFFF0F9FF;
    static constexpr QRgb statusNeutralFg = CorvantaColors::slate;
    static constexpr QRgb statusNeutralBg = CorvantaKitColors::mist;
    static constexpr QRgb statusAccentFg = CorvantaColors::indigo;
    static constexpr QRgb statusAccentBg = CorvantaKitColors::indigoMist;
    static constexpr QRgb statusCautionFg = 0xFFEA580C;
    static constexpr QRgb statusCautionBg = 0xFFFFF7ED;
    // Catalogue accents of the brand and category pages.
    static constexpr QRgb catalogueBrand = 0xFFDB2777;
    static constexpr QRgb catalogueBrandMid = 0xFFEC4899;
    static constexpr QRgb catalogueViolet = 0xFF8B5CF6;
    static constexpr QRgb catalogueSky = CorvantaKitColors::sky;
    static constexpr QRgb catalogueEmerald = CorvantaKitColors::emerald;
    static constexpr QRgb catalogueVioletDeep = CorvantaKitColors::violet;
    // Second accents beside the indigo: the violet of owner roles and gradients, the softer indigo.
    static constexpr QRgb accentAlt = CorvantaKitColors::violet;
    static constexpr QRgb accentMid = CorvantaKitColors::indigoSoft;
    // Bright figures and marks (a KPI value, a chart series, an icon) in a status's hue.
    static constexpr QRgb markSuccess = CorvantaKitColors::emeraldDeep;
    static constexpr QRgb markWarning = 0xFFD97706;
    static constexpr QRgb markInfo = 0xFF2563EB;
    static constexpr QRgb markDanger = CorvantaKitColors::requiredMark;
    // The error snack bar.
    static constexpr QRgb snackError = CorvantaShellColors::errorSnack;
    // The console's brand gradient (hero cards, enterprise avatars) and its chart shadow.
    static constexpr QRgb consoleGradientFrom = CorvantaColors::indigo;
    static constexpr QRgb consoleGradientVia = CorvantaKitColors::indigoSoft;
    static constexpr QRgb consoleGradientTo = CorvantaKitColors::violet;
    static constexpr QRgb consoleGradientSky = CorvantaKitColors::sky;
    static constexpr QRgb consoleCardShadow = 0x126C5CE7;

    static QColor color(QRgb role) { return QColor::fromRgba(role); }
    // "#rrggbb" (or "#aarrggbb" when translucent) for the one place that builds style sheets.
    static QString css(QRgb role);
};

// ---- Tier 3: type scale. One font, size, weight and line height per style.
enum class TypeStyle { display, title1, title2, title3, headline, body, bodyStrong, label, caption, overline };

// The pixel sizes of the type scale's steps, for a font of the bundled
// families built with a weight of its own (corvantaBodyFont(CorvantaFontSize::label, QFont::Bold)).
struct CorvantaFontSize {
    static constexpr int micro = 10;     // chart axis labels
    static constexpr int overline = 11;
    static constexpr int caption = 12;
    static constexpr int label = 13;
    static constexpr int body = 14;
    static constexpr int headline = 15;
    static constexpr int lead = 16;
    static constexpr int title3 = 17;
    static constexpr int figure = 18;    // a card's figure
    static constexpr int figureStrong = 19; // a total that stands out in a summary
    static constexpr int title2 = 20;
    static constexpr int heroFigure = 22;
    static constexpr int heroTitle = 24;
    static constexpr int title1 = 26;
    static constexpr int heroAmount = 28; // the amount of a session's hero
    static constexpr int bigAmount = 30;  // the amount of a sale just completed
    static constexpr int display = 32;
};

struct CorvantaType {
    static QFont font(TypeStyle style);
    static int pixelSize(TypeStyle style);
    // Line height in pixels.
    static int lineHeight(TypeStyle style);
};

// ---- Tier 3: spacing scale (2/4/6/8/10/12/14/16/20/24/32) and the radii roles.
struct CorvantaSpace {
    static constexpr int xxs = CorvantaSpacing::xxs;
    static constexpr int xs = CorvantaSpacing::xs;
    static constexpr int s = CorvantaSpacing::s6;
    static constexpr int sm = CorvantaSpacing::sm;
    static constexpr int md = CorvantaSpacing::md;
    static constexpr int lg = CorvantaSpacing::lg;
    static constexpr int xl = CorvantaSpacing::xl;
    static constexpr int xxl = 32;
    // The in-between steps the denser cards and heroes use.
    static constexpr int smPlus = 10;
    static constexpr int mdPlus = 14;
    static constexpr int lgPlus = 20;
    static constexpr int hairline = 3;      // an icon against its figure
    static constexpr int cardSide = 18;     // the side inset of a figure card
    static constexpr int xxxl = 48;         // above a lone empty text
    static constexpr int emptyTop = 80;     // an empty page's text below its top
    static constexpr int fabClearance = 100; // under the last row, so a floating button never hides it
    // Page side padding by width: 24 from 960 px, 20 above 400, else 16.
    static int pagePadding(int width) { return width >= 960 ? xl : width > 400 ? 20 : lg; }
};

struct CorvantaShape {
    static constexpr int pill = CorvantaKitRadii::pill;
    static constexpr int control = CorvantaKitRadii::field;
    static constexpr int card = CorvantaKitRadii::card;
    static constexpr int hero = CorvantaKitRadii::hero;
    static constexpr int sheet = CorvantaKitRadii::sheet;
    // Height of a row of a framework list.
    static constexpr int listRow = 76;
    static constexpr int listRowTile = 44;
};

// Style-sheet strings made from the roles, in one place.
struct CorvantaStyle {
    // "color: …; background: transparent;"
    static QString text(QRgb role);
    // A line edit of the kit: filled surface, subtle border, focus ring.
    static QString searchField();
    // A style sheet written with token names, resolved in one pass:
    //   "@textMuted"   a role's colour          "@slate200"   a palette colour
    //   "@white/0.2"   either at that opacity (rgba)
    //   "@caption"     a type style's pixel size ("12px")
    //   "@font.label"  a font-size step, "@space.md" a spacing step, in pixels
    //   "@radius.chip" a corner radius of the kit, in pixels
    // An unknown name stays as written, with a warning: Qt would otherwise drop
    // the declaration silently. Apply it after any arg(), which leaves "@" alone.
    //   setStyleSheet(CorvantaStyle::themed("color:@textMuted;font-size:@caption"));
    static QString themed(const QString& sheet);
    // The "@names" of a sheet that themed() does not know, as written ("@nope", "@caption/0.5").
    static QStringList unknownTokens(const QString& sheet);
};
