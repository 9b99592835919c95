/*
 * Compile-time design constants: colours as 0xAARRGGBB numbers, and sizes, shares, durations and
 * font names as plain values, grouped by screen area. The structs hold no instance data, so code
 * reads the names directly, with nothing to create or initialise first. A colour stays a bare QRgb
 * until a helper such as color() turns it into a QColor, or withOpacity() and withAlpha() do so
 * with another alpha. The groups do not refer to one another: where two names show the same
 * colour, each has its own literal, so a change to one leaves the other as it was.
 */
#pragma once

#include <QColor>
#include <QRgb>

// Design tokens: every colour, radius and spacing a screen uses is named here
// once; screens refer to the names, never to literals.
struct CorvantaColors {
    // Brand and neutrals.
    static constexpr QRgb indigo = 0xFF4F46E5;      // accent, seed of the colour scheme
    // The neutrals from here to pageBackground have the same values as slate900, slate500,
    // slate400, slate200 and slate50 in CorvantaPalette. To shift the grey tone as a whole, edit
    // both structs, since neither is derived from the other.
    static constexpr QRgb ink = 0xFF0F172A;         // primary text
    static constexpr QRgb slate = 0xFF64748B;       // secondary text
    static constexpr QRgb slateLight = 0xFF94A3B8;  // hints, tertiary text
    static constexpr QRgb line = 0xFFE2E8F0;        // borders and dividers
    static constexpr QRgb pageBackground = 0xFFF8FAFC;
    static constexpr QRgb surface = 0xFFFFFFFF;
    static constexpr QRgb splashBackground = 0xFFF9FAFB;
    static constexpr QRgb danger = 0xFFEF4444;

    // fromRgba keeps the top byte as alpha. The fromRgb variant would drop it, and a translucent
    // constant such as whiteA80 would come out as solid white.
    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }
    // The opacity, from 0.0 to 1.0, replaces the alpha already in argb and is not multiplied with
    // it: a colour stored at 80 % and passed with 0.5 ends at 50 %, not 40 %.
    static QColor withOpacity(QRgb argb, double opacity) {
        QColor c = QColor::fromRgba(argb);
        // The explicit cast narrows the double to the float that setAlphaF takes in Qt 6. An
        // opacity of 0.92 becomes an alpha of about 235 out of 255.
        c.setAlphaF(static_cast<float>(opacity));
        return c;
    }
};

// The primitive palette the screens' accents, tints and status colours are
// drawn from, named by hue and shade (50 lightest … 950 darkest; A<n>: at n %
// opacity). Screens name these or a role, never a hex value.
struct CorvantaPalette {
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb black = 0xFF000000;
    // For the A<n> names the percentage is the alpha byte over 255, rounded: 0xF0 is 240, and 240
    // / 255 is 94 %. A new entry needs its byte worked out the same way, so 50 % would be 0x80.
    static constexpr QRgb whiteA94 = 0xF0FFFFFF;
    static constexpr QRgb whiteA90 = 0xE6FFFFFF;
    static constexpr QRgb whiteA87 = 0xDDFFFFFF;
    static constexpr QRgb whiteA80 = 0xCCFFFFFF;
    static constexpr QRgb slate50 = 0xFFF8FAFC;
    static constexpr QRgb slate100 = 0xFFF1F5F9;
    static constexpr QRgb slate200 = 0xFFE2E8F0;
    static constexpr QRgb slate400 = 0xFF94A3B8;
    static constexpr QRgb slate500 = 0xFF64748B;
    static constexpr QRgb slate600 = 0xFF475569;
    static constexpr QRgb slate700 = 0xFF334155;
    static constexpr QRgb slate800 = 0xFF1E293B;
    static constexpr QRgb slate900 = 0xFF0F172A;
    static constexpr QRgb indigo50 = 0xFFEEF2FF;
    static constexpr QRgb indigo100 = 0xFFE0E7FF;
    static constexpr QRgb indigo400 = 0xFF818CF8;
    static constexpr QRgb indigo500 = 0xFF6366F1;
    static constexpr QRgb indigo600 = 0xFF4F46E5;
    static constexpr QRgb indigo700 = 0xFF4338CA;
    static constexpr QRgb indigo800 = 0xFF3730A3;
    static constexpr QRgb indigo900 = 0xFF312E81;
    static constexpr QRgb indigo950 = 0xFF1E1B4B;
    static constexpr QRgb violet100 = 0xFFEDE9FE;
    static constexpr QRgb violet400 = 0xFFA78BFA;
    static constexpr QRgb violet500 = 0xFF8B5CF6;
    static constexpr QRgb violet600 = 0xFF7C3AED;
    static constexpr QRgb violet700 = 0xFF6D28D9;
    static constexpr QRgb violet800 = 0xFF5B21B6;
    static constexpr QRgb purple500 = 0xFFA855F7;
    static constexpr QRgb blue50 = 0xFFEFF6FF;
    static constexpr QRgb blue600 = 0xFF2563EB;
    static constexpr QRgb sky50 = 0xFFF0F9FF;
    static constexpr QRgb sky100 = 0xFFE0F2FE;
    static constexpr QRgb sky200 = 0xFFBAE6FD;
    static constexpr QRgb sky400 = 0xFF38BDF8;
    static constexpr QRgb sky500 = 0xFF0EA5E9;
    static constexpr QRgb sky600 = 0xFF0284C7;
    static constexpr QRgb sky700 = 0xFF0369A1;
    static constexpr QRgb cyan500 = 0xFF06B6D4;
    static constexpr QRgb cyan600 = 0xFF0891B2;
    static constexpr QRgb teal500 = 0xFF14B8A6;
    static constexpr QRgb teal700 = 0xFF0F766E;
    static constexpr QRgb green50 = 0xFFF0FDF4;
    static constexpr QRgb emerald50 = 0xFFECFDF5;
    static constexpr QRgb emerald100 = 0xFFD1FAE5;
    static constexpr QRgb emerald400 = 0xFF34D399;
    static constexpr QRgb emerald500 = 0xFF10B981;
    static constexpr QRgb emerald600 = 0xFF059669;
    static constexpr QRgb emerald700 = 0xFF047857;
    // The alpha byte 0x1F is 31, and 31 / 255 is 12 %. The colour bytes repeat emerald600, so a
    // change of that shade has to be made here too.
    static constexpr QRgb emerald600A12 = 0x1F059669;
    static constexpr QRgb amber50 = 0xFFFFFBEB;
    static constexpr QRgb amber100 = 0xFFFEF3C7;
    static constexpr QRgb amber200 = 0xFFFDE68A;
    static constexpr QRgb amber400 = 0xFFFBBF24;
    static constexpr QRgb amber500 = 0xFFF59E0B;
    static constexpr QRgb amber600 = 0xFFD97706;
    static constexpr QRgb amber700 = 0xFFB45309;
    static constexpr QRgb amber800 = 0xFF92400E;
    static constexpr QRgb yellow100 = 0xFFFEF9C3;
    static constexpr QRgb yellow800 = 0xFF854D0E;
    static constexpr QRgb orange50 = 0xFFFFF7ED;
    static constexpr QRgb orange100 = 0xFFFFEDD5;
    static constexpr QRgb orange500 = 0xFFF97316;
    static constexpr QRgb orange600 = 0xFFEA580C;
    static constexpr QRgb orange700 = 0xFFC2410C;
    static constexpr QRgb red50 = 0xFFFEF2F2;
    static constexpr QRgb red100 = 0xFFFEE2E2;
    static constexpr QRgb red200 = 0xFFFECACA;
    static constexpr QRgb red500 = 0xFFEF4444;
    static constexpr QRgb red600 = 0xFFDC2626;
    static constexpr QRgb red700 = 0xFFB91C1C;
    static constexpr QRgb rose500 = 0xFFF43F5E;
    static constexpr QRgb rose600 = 0xFFE11D48;
    static constexpr QRgb pink600 = 0xFFDB2777;
    // This shade, slate300 and emerald800 stand apart from the rest of their hue groups above.
    // Look through the whole list before adding a shade, as a second member of the same name does
    // not compile.
    static constexpr QRgb violet50 = 0xFFF5F3FF;
    static constexpr QRgb slate300 = 0xFFCBD5E1;
    static constexpr QRgb emerald800 = 0xFF065F46;
    // The material shades are a separate family: materialRed600 is 0xFFE53935 while red600 is
    // 0xFFDC2626, so the two are not interchangeable.
    static constexpr QRgb materialRed300 = 0xFFE57373;
    static constexpr QRgb materialRed600 = 0xFFE53935;
    static constexpr QRgb materialRed700 = 0xFFD32F2F;
    static constexpr QRgb materialGreen700 = 0xFF388E3C;
    static constexpr QRgb materialOrange300 = 0xFFFFB74D;

    static QColor color(QRgb argb) { return QColor::fromRgba(argb); }
    // The colour at an opacity of 0 … 255 (shadows, veils over a picture).
    static QColor withAlpha(QRgb rgb, int alpha) {
        // As in withOpacity, an alpha already held in rgb is overwritten. This variant counts in
        // whole steps of 255: 128 is about half, whereas 1 is almost invisible and not fully
        // opaque.
        QColor c = QColor::fromRgba(rgb);
        c.setAlpha(alpha);
        return c;
    }
};

// The steps grow from 2 to 24, and s6 fills the place between xs (4) and sm (8). Widgets that
// share a step move together when it is changed.
struct CorvantaSpacing {
    static constexpr int xxs = 2;
    static constexpr int xs = 4;
    static constexpr int s6 = 6;
    static constexpr int sm = 8;
    static constexpr int md = 12;
    static constexpr int lg = 16;
    static constexpr int xl = 24;
};

// CorvantaKitRadii::field holds the same 14 as a constant of its own. Change both to keep theme
// fields and kit fields equally round.
struct CorvantaRadii {
    static constexpr int field = 14;
};

// Text field look of the theme.
struct CorvantaFieldStyle {
    // A share from 0 to 1, in the form CorvantaColors::withOpacity takes. enabledBorderOpacity
    // below is in the same form.
    static constexpr double fillOpacity = 0.92;
    static constexpr int paddingH = 16;
    static constexpr int paddingV = 15;
    static constexpr int hintSize = 14;
    static constexpr double enabledBorderOpacity = 0.90;
    // A fractional width, hence a double: stored in an int it would be cut to 1.
    static constexpr double focusedBorderWidth = 1.5;
};

// Family names as the font database must know them. When a family is not found Qt falls back to
// another font, which for the icon family means missing or wrong glyphs in place of icons.
struct CorvantaFonts {
    static constexpr const char* title = "Outfit";          // titles and figures
    static constexpr const char* body = "Plus Jakarta Sans"; // labels and body text
    static constexpr const char* icons = "lucide";
};

// ---- UI kit ----
// The kit's palette beyond the brand neutrals above.
struct CorvantaKitColors {
    // CorvantaRegisterColors has an indigoSoft as well, with the much paler 0xFFEEF2FF. That one
    // matches indigoMist here, so keep the struct name in view when moving code between the two.
    static constexpr QRgb indigoSoft = 0xFF6366F1;
    static constexpr QRgb violet = 0xFF7C3AED;
    static constexpr QRgb emerald = 0xFF10B981;
    static constexpr QRgb emeraldDeep = 0xFF059669;
    static constexpr QRgb amber = 0xFFF59E0B;
    static constexpr QRgb orange = 0xFFF97316;
    static constexpr QRgb rose = 0xFFE11D48;
    static constexpr QRgb sky = 0xFF0EA5E9;
    static constexpr QRgb mist = 0xFFF1F5F9;        // soft fills, light card borders
    static constexpr QRgb slateDark = 0xFF334155;   // outlined button captions, body copy
    static constexpr QRgb requiredMark = 0xFFDC2626;
    static constexpr QRgb indigoMist = 0xFFEEF2FF;  // top of the module header band
    // Stored fully opaque. The see-through part is kept apart as
    // CorvantaKitMetrics::barrierOpacity, and 0.45 gives an alpha of about 115 out of 255.
    static constexpr QRgb barrier = 0xFF0F172A;     // behind sheets and dialogs
    // This shadow and heroShadow carry their strength in the alpha byte: 0x22 is about 13 % black
    // and 0x40 about 25 % indigo. Convert them with a helper that keeps alpha, or they turn into
    // solid colours.
    static constexpr QRgb formSheetShadow = 0x22000000;
    static constexpr QRgb heroShadow = 0x404F46E5;
    static constexpr QRgb black = 0xFF000000;
    static constexpr QRgb white = 0xFFFFFFFF;
    // Sign-in background.
    static constexpr QRgb authLilac = 0xFFE8E4FF;
    static constexpr QRgb authIce = 0xFFF0F4FF;
    static constexpr QRgb authMint = 0xFFECFDF5;
};

// One radius for each kind of element, kept apart even where the numbers agree, as with field and
// tile (14) or sheet and dialog (28), so that one kind can change without the other.
struct CorvantaKitRadii {
    static constexpr int badge = 8;
    static constexpr int chip = 10;
    static constexpr int pill = 12;
    static constexpr int field = 14;
    static constexpr int tile = 14;
    static constexpr int collapsible = 16;
    static constexpr int button = 16;
    static constexpr int card = 18;
    static constexpr int searchCard = 20;
    static constexpr int hero = 22;
    static constexpr int pickerCard = 24;
    static constexpr int sheet = 28;
    static constexpr int dialog = 28;
};

// Integers here are lengths, counts or milliseconds (the Ms names). The Opacity and Factor members
// are shares between 0 and 1 and have to be multiplied by a full amount before use.
struct CorvantaKitMetrics {
    static constexpr double barrierOpacity = 0.45;
    static constexpr int sheetWideMaxWidth = 520;     // bottom sheets on expanded and wider windows
    static constexpr int sheetSideInset = 16;
    // The slack avoids thin strips beside a sheet: with a limit of 520 in a window 525 wide, only
    // 5 would be left over, so the sheet takes the full width.
    static constexpr int sheetFullWidthSlack = 8;     // a limit this close to the window width fills it
    static constexpr int pickerSheetMaxWidth = 640;
    static constexpr int pickerCardSide = 12;
    static constexpr int pickerCardTop = 48;
    // A share and not a length: 0.72 of a height of 800 is 576.
    static constexpr double selectCardMaxHeightFactor = 0.72;
    static constexpr int dialogWindowInset = 24;
    static constexpr int adaptiveDialogVerticalInset = 28;
    static constexpr double dialogMaxHeightFactor = 0.88;
    static constexpr int dialogDefaultMaxWidth = 400;
    static constexpr double panelMinHeight = 180;
    static constexpr int narrowPanelSlack = 24;
    static constexpr int dragHandleWidth = 44;
    static constexpr int dragHandleHeight = 4;
    // The comparison is strict: a list of 6 options has no search box, one of 7 does.
    static constexpr int selectSearchThreshold = 6;   // more options than this get a search box
    // Longer than each of the three animation times below, the longest of which is 220 ms. Compare
    // them again when any of the four is changed.
    static constexpr int disposeDelayMs = 400;
    static constexpr int sheetAnimationMs = 220;
    static constexpr int focusAnimationMs = 200;
    static constexpr int keyboardInsetAnimationMs = 150;
};

struct CorvantaKitDurations {
    static constexpr int snackMs = 4000;
};

// ---- Charts ----
struct CorvantaChartMetrics {
    // The trend bars: widget height, tallest and shortest bar, label row.
    static constexpr int trendBarsHeight = 100;
    // The parts have to fit in trendBarsHeight: the tallest bar 60, the gap 4 and the label row 14
    // add up to 78 of the 100. Raising one of them uses up the remaining 22.
    static constexpr int trendBarMax = 60;
    static constexpr int trendBarMin = 4;
    static constexpr int trendLabelHeight = 14;
    static constexpr int trendLabelGap = 4;
    static constexpr int trendBarInset = 3;
    static constexpr int trendBarRadius = 4;
    // The other bars' tint of the accent gradient, bottom and top.
    static constexpr float trendFaintFrom = 0.35f;
    // Going up the bar the tint thins from 0.35 to 0.20, an alpha of about 89 falling to 51 out of
    // 255.
    static constexpr float trendFaintTo = 0.20f;
};

// ---- Shell and tenant home ----
struct CorvantaShellColors {
    static constexpr QRgb badge = 0xFFE53935;          // unread count pill
    static constexpr QRgb alertsBanner = 0xFF1E293B;   // unread-alerts strip
    static constexpr QRgb assignmentBanner = 0xFFFEF3C7;
    static constexpr QRgb assignmentIcon = 0xFFB45309;
    static constexpr QRgb assignmentText = 0xFF92400E;
    static constexpr QRgb errorSnack = 0xFFD32F2F;
    static constexpr QRgb snack = 0xFF1E293B;
};

// Collapsing the sidebar frees 280 - 72 = 208 of width over sidebarAnimationMs.
struct CorvantaShellMetrics {
    static constexpr int sidebarExpanded = 280;
    static constexpr int sidebarCollapsed = 72;
    static constexpr int sidebarAnimationMs = 240;
    // 180000 ms is three minutes.
    static constexpr int badgeRefreshMs = 180000;
};

// ---- Welcome, sign-in and one-time codes ----
struct CorvantaAuthColors {
    static constexpr QRgb otpError = 0xFFEF5350;        // code box border in error
    static constexpr QRgb otpErrorFocused = 0xFFF44336;
    static constexpr QRgb otpErrorFill = 0xFFFFEBEE;
    static constexpr QRgb errorText = 0xFFDC2626;       // field error lines
    static constexpr QRgb errorFill = 0xFFFEF2F2;       // error boxes
    static constexpr QRgb errorBorder = 0xFFFECACA;
    static constexpr QRgb fieldFill = 0xFFF8FAFC;
    static constexpr QRgb successFill = 0xFFECFDF5;     // online banner, authenticator hint
    // This tone has no counterpart in CorvantaPalette, while successFill and successText equal
    // emerald50 and emerald700 there.
    static constexpr QRgb successBorder = 0xFFA7F3D0;
    static constexpr QRgb successText = 0xFF047857;
    static constexpr QRgb infoFill = 0xFFF0F9FF;        // development banner
    static constexpr QRgb infoBorder = 0xFFBAE6FD;
    static constexpr QRgb infoText = 0xFF0369A1;
    static constexpr QRgb disabledButton = 0xFFCBD5E1;
    static constexpr QRgb partnerCardFill = 0xFFF8FAFC;
    // Opaque despite its name: the alpha byte is FF, so a translucent look needs an opacity given
    // at the point of use.
    static constexpr QRgb glassWhite = 0xFFFFFFFF;
};

struct CorvantaAuthMetrics {
    static constexpr int otpLength = 6;
    static constexpr int otpBoxHeight = 56;
    static constexpr int otpBoxRadius = 12;
    static constexpr int otpDigitSize = 22;
    static constexpr int buttonHeight = 54;
    static constexpr int resetButtonHeight = 52;
    static constexpr int buttonRadius = 16;
    static constexpr int fieldRadius = 16;
    static constexpr int cardRadius = 28;
    static constexpr int heroRadius = 24;
    static constexpr int strip = 4;                     // gradient strip along card tops
    static constexpr int logoTile = 52;
    static constexpr int spinner = 22;
    static constexpr int partnerStripHeight = 92;
    static constexpr int partnerCardWidth = 148;
    static constexpr int partnerGap = 12;
    static constexpr int partnerRadius = 20;
    static constexpr int partnerCardRadius = 14;
    static constexpr int edgeFade = 28;
    static constexpr int partnerTickMs = 16;
    // Less than one unit per tick, so a position moved by it has to be kept as a floating-point
    // number; rounding at every tick would change the speed. At one step per 16 ms tick this makes
    // 62.5 × 0.6 = 37.5 units a second, and a card with its gap (148 + 12 = 160) passes in about
    // 4.3 seconds.
    static constexpr double partnerStep = 0.6;
    static constexpr int partnerResumeMs = 2000;
    static constexpr int appBarHeight = 56;
};

// ---- Cash registers: opening, closing, back office ----
struct CorvantaRegisterColors {
    // The same green is written out again as kpiCash, sessionHeaderEnd and chartLine, so
    // recolouring the opening sheet alone leaves the figures and charts unchanged.
    static constexpr QRgb openAccent = 0xFF059669;     // opening sheet, "in progress", positive variance
    static constexpr QRgb closeAccent = 0xFFDC2626;    // closing sheet, shortage
    static constexpr QRgb surplus = 0xFF2563EB;        // more cash counted than expected
    static constexpr QRgb negative = 0xFFEF4444;       // negative variance in the back office
    static constexpr QRgb buttonBusy = 0xFF94A3B8;     // primary button while its request runs
    static constexpr QRgb buttonGradientEnd = 0xFF4F46E5;
    static constexpr QRgb kpiTotal = 0xFF4F46E5;
    static constexpr QRgb kpiCash = 0xFF059669;
    static constexpr QRgb kpiCard = 0xFF0EA5E9;
    static constexpr QRgb warning = 0xFFD97706;        // off-shop badges and banners
    static constexpr QRgb warningSoft = 0xFFFEF3C7;
    static constexpr QRgb warningLine = 0xFFFCD34D;
    static constexpr QRgb openSoft = 0xFFD1FAE5;
    static constexpr QRgb openDeep = 0xFF065F46;
    static constexpr QRgb closedSoft = 0xFFF1F5F9;
    static constexpr QRgb indigoSoft = 0xFFEEF2FF;
    static constexpr QRgb indigoLine = 0xFFC7D2FE;
    static constexpr QRgb errorSoft = 0xFFFEF2F2;
    static constexpr QRgb errorLine = 0xFFFECACA;
    static constexpr QRgb sessionHeaderStart = 0xFF064E3B; // session sheet header gradient
    static constexpr QRgb sessionHeaderEnd = 0xFF059669;
    static constexpr QRgb heroStart = 0xFF312E81;          // back-office hero gradient
    static constexpr QRgb heroEnd = 0xFF4F46E5;
    static constexpr QRgb chartLine = 0xFF059669;
    static constexpr QRgb chartBar = 0xFF4F46E5;
};

// In these names From is the smallest width at which a layout starts and Below is the width under
// which another applies. The hero has a middle range, 520 to 639, that is neither compact nor wide
// enough for the chips row.
struct CorvantaRegisterMetrics {
    static constexpr int primaryButtonHeight = 52;
    static constexpr int differenceAnimationMs = 200;
    // With heroChipGap between them, four chips take 4 × 148 + 3 × 8 = 616, which still fits the
    // 640 of heroChipsRowFrom before any padding. A wider chip or gap may call for a higher
    // threshold.
    static constexpr int heroChipWidth = 148;
    static constexpr int heroChipStripHeight = 54;
    static constexpr int heroChipGap = 8;
    static constexpr int heroChipsRowFrom = 640;
    static constexpr int heroCompactBelow = 520;
    static constexpr int tabsScrollBelow = 720;
    static constexpr int filtersSheetMaxWidth = 640;
    static constexpr int filterDatesRowFrom = 480;
    static constexpr int statCardsRowFrom = 560;
    static constexpr int gridTwoColumnsFrom = 900;
    // Test this limit before gridTwoColumnsFrom, because a width of 1400 passes both. A width of
    // 1000 gives two columns, and one under 900 gives neither of the two grids.
    static constexpr int gridThreeColumnsFrom = 1280;
    static constexpr int lineChartHeight = 140;
    static constexpr int barChartHeight = 180;
    static constexpr int barChartCompactHeight = 160;
    static constexpr int shopAmountColumn = 110;
    static constexpr int saleIconSide = 44;
};

// ---- Point-of-sale sheets ----
struct CorvantaPosSheetColors {
    static constexpr QRgb cash = 0xFF10B981;        // method accents
    static constexpr QRgb card = 0xFF4F46E5;
    static constexpr QRgb mobileMoney = 0xFFF59E0B;
    static constexpr QRgb orangeMoney = 0xFFF97316;
    static constexpr QRgb bankTransfer = 0xFF0EA5E9;
    static constexpr QRgb check = 0xFF7C3AED;
    // The same amber as mobileMoney, just as covered has the same green as cash. Colour alone
    // therefore does not tell a payment's state from its method.
    static constexpr QRgb partial = 0xFFF59E0B;     // instalment that leaves a debt
    static constexpr QRgb covered = 0xFF10B981;     // payment covering the total
    static constexpr QRgb partialText = 0xFFB45309;
    static constexpr QRgb fieldFill = 0xFFF8FAFC;
    static constexpr QRgb errorCard = 0xFFFEF2F2;   // unrecognised scanned code
    static constexpr QRgb errorCardBorder = 0xFFFECACA;
    static constexpr QRgb errorIcon = 0xFFDC2626;
    static constexpr QRgb qtyButton = 0xFFF1F5F9;
    static constexpr QRgb qtyIcon = 0xFF334155;
    static constexpr QRgb cameraBackdrop = 0xFF0B1120;
    static constexpr QRgb warningBanner = 0xFFFEF3C7;
    static constexpr QRgb warningText = 0xFF92400E;
};

struct CorvantaPosSheetMetrics {
    static constexpr int paymentMaxWidth = 560;
    static constexpr int successMaxWidth = 640;
    static constexpr int inputSheetMaxWidth = 520;
    // A share of the height that adds up to 1 with paymentMaxHeight: at a height of 800 the gap is
    // 48 and the sheet at most 752. Change the two together, or they overlap or leave a strip.
    static constexpr double paymentTopGap = 0.06;
    static constexpr double paymentMaxHeight = 0.94;
    // Windows lower than this get the compact method tiles.
    static constexpr int paymentCompactBelowHeight = 820;
    static constexpr double successMaxHeight = 0.96;
    // At exactly 480 the two gaps of methodSpacing leave (480 - 20) / 3, about 153 for each
    // column.
    static constexpr int methodGridThreeColumns = 480; // available width for three method columns
    static constexpr int methodSpacing = 10;
    static constexpr int successActionRow = 380;       // narrower: print above share
    static constexpr int scanImage = 52;
    static constexpr int scanQtyButton = 32;
    static constexpr int scanRoundButton = 42;
    static constexpr int scanFrameHeight = 120;
    static constexpr int scanFrameTop = 72;
    static constexpr int scanFrameSide = 24;
    static constexpr double scanCameraShare = 0.34;
    static constexpr int scanRepeatGuardMs = 900;
    // 2 MiB, or 2097152 bytes. The product is worked out in int, so a limit of 2048 MiB or more
    // would need a wider type.
    static constexpr int scanImageMaxBytes = 2 * 1024 * 1024;
};

// ---- Point of sale ----
struct CorvantaPosColors {
    static constexpr QRgb outOfStock = 0xFFEF4444;
    static constexpr QRgb lowStock = 0xFFF59E0B;
    static constexpr QRgb inStock = 0xFF10B981;
    static constexpr QRgb registerOpen = 0xFF059669;
    static constexpr QRgb registerClosed = 0xFFD97706;
    static constexpr QRgb scanQr = 0xFF7C3AED;
    static constexpr QRgb scanBarcode = 0xFF4F46E5;
    static constexpr QRgb pay = 0xFF059669;
    static constexpr QRgb discount = 0xFF059669;
    static constexpr QRgb clear = 0xFFEF4444;
    static constexpr QRgb tileImage = 0xFFF1F5F9;
    static constexpr QRgb skeleton = 0xFFE2E8F0;
    // The alpha sits in the literal: 0x8C is 140 out of 255. Read without its alpha, the veil
    // would hide the picture completely.
    static constexpr QRgb veil = 0x8CFFFFFF;      // white at 55 % over an out-of-stock picture
    static constexpr QRgb cardBorder = 0xFFE2E8F0;
    static constexpr QRgb panelBackground = 0xFFFFFFFF;
    static constexpr QRgb extrasActive = 0xFF4F46E5;
};

struct CorvantaPosMetrics {
    static constexpr int wideFrom = 760;          // cart panel beside the grid from this width
    // The share matters only between panelMin and panelMax. A width of 760 gives 258, below the
    // minimum of 300; 1000 gives 340, within the bounds; 1300 gives 442, above the maximum of 400.
    // The bounds are met at widths of about 882 and 1176.
    static constexpr double panelShare = 0.34;
    static constexpr int panelMin = 300;
    static constexpr int panelMax = 400;
    static constexpr int categoryRowHeight = 44;
    // Lower than CorvantaPosSheetMetrics::paymentCompactBelowHeight, which is 820: a window 810
    // high has the compact payment tiles but the full header here.
    static constexpr int compactBelowHeight = 800; // shorter windows get the compact header and tiles
    static constexpr int cardRadius = 16;
    // Stands for fully rounded ends and is no real length. QPainter limits a radius on each axis
    // by itself, so a wide chip drawn with 999 becomes an ellipse; cap it first at half the
    // height, 22 for a chip 44 high.
    static constexpr int chipRadius = 999;
    static constexpr int lineThumb = 48;
    static constexpr int qtyButton = 30;
    static constexpr int discountField = 110;
    static constexpr int cartSheetMaxWidth = 640;
    // CorvantaPosSheetMetrics::paymentMaxWidth holds the same 560 separately, so the two have to
    // be changed together to stay equal.
    static constexpr int paymentSheetMaxWidth = 560;
    static constexpr int pendingDialogMaxWidth = 480;
    static constexpr int categoryAnimationMs = 180;
    // A double like stockEpsilon, so that it compares with fractional quantities without a
    // conversion.
    static constexpr double lowStockLimit = 5;
    // Tolerance for comparing quantities held as doubles: 0.1 + 0.2 - 0.3 leaves about 5.6e-17 and
    // not 0, which an exact test would take for remaining stock. It has to stay well below the
    // smallest quantity that can be sold.
    static constexpr double stockEpsilon = 0.0001;
};
