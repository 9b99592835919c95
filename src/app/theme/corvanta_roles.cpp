/*
 * Turns the theme's constants into what Qt widgets take: colour strings, fonts, line heights and
 * finished style sheets. Fonts and sizes of the type scale come from one switch, so a style's
 * family, size, weight and line height change together. Sheets written with "@names" take another
 * path: one pattern finds each token, a lookup tries the pixel sizes and then the colours, and the
 * result is spliced into the text. The check for unknown names runs the same pattern and lookup,
 * so it agrees with what the substitution does. The name tables are built on first use and stay
 * constant afterwards.
 */
#include "app/theme/corvanta_roles.h"

#include "app/theme/console_palette.h"
#include "app/theme/corvanta_fonts.h"

#include <QHash>
#include <QRegularExpression>

// An opaque colour gets the short form, 0xFF047857 giving "#047857". Any other alpha goes in
// front, the order Qt reads, unlike the trailing alpha of web CSS: 0x126C5CE7 gives "#126c5ce7".
QString CorvantaRole::css(QRgb role) {
    const QColor c = color(role);
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

namespace {
// One row of the type scale: `title` picks the title family over the body family, `size` is in
// pixels, and `lineFactor` multiplies the size to give the line height.
struct TypeSpec {
    bool title;
    int size;
    QFont::Weight weight;
    double lineFactor;
};
// The single source for font(), pixelSize() and lineHeight(). There is no default case, so a
// compiler that checks enum switches can point out a style added without a row here.
TypeSpec typeSpecOf(TypeStyle s) {
    switch (s) {
    case TypeStyle::display: return {true, CorvantaFontSize::display, QFont::ExtraBold, 1.15};
    case TypeStyle::title1: return {true, CorvantaFontSize::title1, QFont::ExtraBold, 1.2};
    case TypeStyle::title2: return {true, CorvantaFontSize::title2, QFont::Bold, 1.25};
    case TypeStyle::title3: return {true, CorvantaFontSize::title3, QFont::Bold, 1.3};
    case TypeStyle::headline: return {false, CorvantaFontSize::headline, QFont::Bold, 1.35};
    case TypeStyle::body: return {false, CorvantaFontSize::body, QFont::Normal, 1.45};
    case TypeStyle::bodyStrong: return {false, CorvantaFontSize::body, QFont::DemiBold, 1.45};
    case TypeStyle::label: return {false, CorvantaFontSize::label, QFont::DemiBold, 1.35};
    case TypeStyle::caption: return {false, CorvantaFontSize::caption, QFont::Normal, 1.35};
    case TypeStyle::overline: return {false, CorvantaFontSize::overline, QFont::Bold, 1.3};
    }
    // Reached only with a value outside the enumerators; it gives the same figures as
    // TypeStyle::body.
    return {false, 14, QFont::Normal, 1.45};
}
} // namespace

// A QFont carries no line height, so a caller that spaces lines by the scale has to ask
// lineHeight() for the same style as well.
QFont CorvantaType::font(TypeStyle style) {
    const TypeSpec t = typeSpecOf(style);
    QFont f = t.title ? corvantaTitleFont(t.size, t.weight) : corvantaBodyFont(t.size, t.weight);
    // Absolute spacing adds 1.5 px after each letter whatever the font size; the other styles keep
    // the font's own spacing.
    if (style == TypeStyle::overline) f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return f;
}

// themedSizes() fills its type style entries through this, so "@caption" in a sheet follows the
// switch above.
int CorvantaType::pixelSize(TypeStyle style) { return typeSpecOf(style).size; }

// Rounded to whole pixels: body is 14 * 1.45 = 20.3, so 20, and display is 32 * 1.15 = 36.8, so
// 37.
int CorvantaType::lineHeight(TypeStyle style) {
    const TypeSpec t = typeSpecOf(style);
    return qRound(t.size * t.lineFactor);
}

// Bare declarations without a selector: Qt applies them to the widget they are set on and to its
// children too. They cannot be joined to a sheet made of selector blocks without wrapping them in
// one.
QString CorvantaStyle::text(QRgb role) {
    return QStringLiteral("color: %1; background: transparent;").arg(CorvantaRole::css(role));
}

// Each arg() call fills the lowest numbered markers still left, so the calls must stay in the
// order of %1 to %5. The focus rule names the border alone; background, padding and text colour
// carry over from the first rule.
QString CorvantaStyle::searchField() {
    return QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: %3px; padding: 10px 12px; "
                          "color: %4; } QLineEdit:focus { border: 1.5px solid %5; }")
        .arg(CorvantaRole::css(CorvantaRole::surfaceCard), CorvantaRole::css(CorvantaRole::borderSubtle))
        .arg(CorvantaShape::control)
        .arg(CorvantaRole::css(CorvantaRole::textPrimary), CorvantaRole::css(CorvantaRole::borderFocus));
}

namespace {
// The names a themed style sheet may use. Role names first: a role and a
// palette colour never share a name.
const QHash<QString, QRgb>& themedColours() {
    using R = CorvantaRole;
    // Filled by hand: a constant can be used as "@name" only once it has an entry here, and the
    // key, which is case-sensitive, is what sheets must write. The key may differ from the
    // constant, as with "consoleViolet" for CorvantaConsolePalette::violet. A key must not repeat
    // one of themedSizes() either, because sizes are looked up first and would hide the colour.
    static const QHash<QString, QRgb> names{
        {"textPrimary", R::textPrimary},     {"textMuted", R::textMuted},       {"textSubtle", R::textSubtle},
        {"textOnAccent", R::textOnAccent},   {"textBody", R::textBody},         {"surfacePage", R::surfacePage},
        {"surfaceCard", R::surfaceCard},     {"surfaceSunken", R::surfaceSunken}, {"borderSubtle", R::borderSubtle},
        {"borderFocus", R::borderFocus},     {"accent", R::accent},             {"accentSoft", R::accentSoft},
        {"accentAlt", R::accentAlt},         {"accentMid", R::accentMid},       {"destructive", R::destructive},
        {"statusSuccessFg", R::statusSuccessFg}, {"statusSuccessBg", R::statusSuccessBg},
        {"statusWarningFg", R::statusWarningFg}, {"statusWarningBg", R::statusWarningBg},
        {"statusDangerFg", R::statusDangerFg},   {"statusDangerBg", R::statusDangerBg},
        {"statusInfoFg", R::statusInfoFg},       {"statusInfoBg", R::statusInfoBg},
        {"statusNeutralFg", R::statusNeutralFg}, {"statusNeutralBg", R::statusNeutralBg},
        {"statusCautionFg", R::statusCautionFg}, {"statusCautionBg", R::statusCautionBg},
        {"statusAccentFg", R::statusAccentFg},   {"statusAccentBg", R::statusAccentBg},
        {"markSuccess", R::markSuccess},     {"markWarning", R::markWarning},   {"markInfo", R::markInfo},
        {"markDanger", R::markDanger},       {"consoleGradientSky", R::consoleGradientSky},
        {QStringLiteral("white"), CorvantaPalette::white},
        {QStringLiteral("black"), CorvantaPalette::black},
        {QStringLiteral("whiteA94"), CorvantaPalette::whiteA94},
        {QStringLiteral("whiteA90"), CorvantaPalette::whiteA90},
        {QStringLiteral("whiteA87"), CorvantaPalette::whiteA87},
        {QStringLiteral("whiteA80"), CorvantaPalette::whiteA80},
        {QStringLiteral("slate50"), CorvantaPalette::slate50},
        {QStringLiteral("slate100"), CorvantaPalette::slate100},
        {QStringLiteral("slate200"), CorvantaPalette::slate200},
        {QStringLiteral("slate400"), CorvantaPalette::slate400},
        {QStringLiteral("slate500"), CorvantaPalette::slate500},
        {QStringLiteral("slate600"), CorvantaPalette::slate600},
        {QStringLiteral("slate700"), CorvantaPalette::slate700},
        {QStringLiteral("slate800"), CorvantaPalette::slate800},
        {QStringLiteral("slate900"), CorvantaPalette::slate900},
        {QStringLiteral("indigo50"), CorvantaPalette::indigo50},
        {QStringLiteral("indigo100"), CorvantaPalette::indigo100},
        {QStringLiteral("indigo400"), CorvantaPalette::indigo400},
        {QStringLiteral("indigo500"), CorvantaPalette::indigo500},
        {QStringLiteral("indigo600"), CorvantaPalette::indigo600},
        {QStringLiteral("indigo700"), CorvantaPalette::indigo700},
        {QStringLiteral("indigo900"), CorvantaPalette::indigo900},
        {QStringLiteral("indigo950"), CorvantaPalette::indigo950},
        {QStringLiteral("violet100"), CorvantaPalette::violet100},
        {QStringLiteral("violet400"), CorvantaPalette::violet400},
        {QStringLiteral("violet500"), CorvantaPalette::violet500},
        {QStringLiteral("violet600"), CorvantaPalette::violet600},
        {QStringLiteral("violet700"), CorvantaPalette::violet700},
        {QStringLiteral("blue50"), CorvantaPalette::blue50},
        {QStringLiteral("blue600"), CorvantaPalette::blue600},
        {QStringLiteral("sky50"), CorvantaPalette::sky50},
        {QStringLiteral("sky100"), CorvantaPalette::sky100},
        {QStringLiteral("sky200"), CorvantaPalette::sky200},
        {QStringLiteral("sky400"), CorvantaPalette::sky400},
        {QStringLiteral("sky500"), CorvantaPalette::sky500},
        {QStringLiteral("sky600"), CorvantaPalette::sky600},
        {QStringLiteral("sky700"), CorvantaPalette::sky700},
        {QStringLiteral("cyan500"), CorvantaPalette::cyan500},
        {QStringLiteral("cyan600"), CorvantaPalette::cyan600},
        {QStringLiteral("teal500"), CorvantaPalette::teal500},
        {QStringLiteral("teal700"), CorvantaPalette::teal700},
        {QStringLiteral("green50"), CorvantaPalette::green50},
        {QStringLiteral("emerald50"), CorvantaPalette::emerald50},
        {QStringLiteral("emerald100"), CorvantaPalette::emerald100},
        {QStringLiteral("emerald400"), CorvantaPalette::emerald400},
        {QStringLiteral("emerald500"), CorvantaPalette::emerald500},
        {QStringLiteral("emerald600"), CorvantaPalette::emerald600},
        {QStringLiteral("emerald700"), CorvantaPalette::emerald700},
        {QStringLiteral("emerald600A12"), CorvantaPalette::emerald600A12},
        {QStringLiteral("amber50"), CorvantaPalette::amber50},
        {QStringLiteral("amber100"), CorvantaPalette::amber100},
        {QStringLiteral("amber200"), CorvantaPalette::amber200},
        {QStringLiteral("amber400"), CorvantaPalette::amber400},
        {QStringLiteral("amber500"), CorvantaPalette::amber500},
        {QStringLiteral("amber600"), CorvantaPalette::amber600},
        {QStringLiteral("amber700"), CorvantaPalette::amber700},
        {QStringLiteral("amber800"), CorvantaPalette::amber800},
        {QStringLiteral("orange50"), CorvantaPalette::orange50},
        {QStringLiteral("orange100"), CorvantaPalette::orange100},
        {QStringLiteral("orange500"), CorvantaPalette::orange500},
        {QStringLiteral("orange600"), CorvantaPalette::orange600},
        {QStringLiteral("orange700"), CorvantaPalette::orange700},
        {QStringLiteral("red50"), CorvantaPalette::red50},
        {QStringLiteral("red100"), CorvantaPalette::red100},
        {QStringLiteral("red500"), CorvantaPalette::red500},
        {QStringLiteral("red600"), CorvantaPalette::red600},
        {QStringLiteral("red700"), CorvantaPalette::red700},
        {QStringLiteral("rose500"), CorvantaPalette::rose500},
        {QStringLiteral("rose600"), CorvantaPalette::rose600},
        {QStringLiteral("pink600"), CorvantaPalette::pink600},
        {QStringLiteral("violet50"), CorvantaPalette::violet50},
        {QStringLiteral("slate300"), CorvantaPalette::slate300},
        {QStringLiteral("emerald800"), CorvantaPalette::emerald800},
        {QStringLiteral("materialRed300"), CorvantaPalette::materialRed300},
        {QStringLiteral("materialRed600"), CorvantaPalette::materialRed600},
        {QStringLiteral("materialRed700"), CorvantaPalette::materialRed700},
        {QStringLiteral("materialGreen700"), CorvantaPalette::materialGreen700},
        {QStringLiteral("indigo800"), CorvantaPalette::indigo800},
        {QStringLiteral("violet800"), CorvantaPalette::violet800},
        {QStringLiteral("purple500"), CorvantaPalette::purple500},
        {QStringLiteral("yellow100"), CorvantaPalette::yellow100},
        {QStringLiteral("yellow800"), CorvantaPalette::yellow800},
        {QStringLiteral("red200"), CorvantaPalette::red200},
        {QStringLiteral("materialOrange300"), CorvantaPalette::materialOrange300},
        {QStringLiteral("consoleViolet"), CorvantaConsolePalette::violet},
        {QStringLiteral("red300"), CorvantaConsolePalette::red300},
        {QStringLiteral("red400"), CorvantaConsolePalette::red400},
        {QStringLiteral("red800"), CorvantaConsolePalette::red800},
        {QStringLiteral("orange300"), CorvantaConsolePalette::orange300},
        {QStringLiteral("indigo300"), CorvantaConsolePalette::indigo300},
        {QStringLiteral("blue900"), CorvantaConsolePalette::blue900},
    };
    return names;
}

// Sizes in pixels: "@caption" is a type style's size, "@font.label" a step of
// the font sizes, "@space.md" of the spacing scale, "@radius.chip" a corner.
const QHash<QString, int>& themedSizes() {
    // Plain keys are type styles and dotted keys are steps of a scale, so "@body" and "@font.body"
    // are separate entries that both give 14 today. The dot is part of the key, and the token
    // pattern allows one dot at most.
    static const QHash<QString, int> sizes{
        {"display", CorvantaType::pixelSize(TypeStyle::display)},   {"title1", CorvantaType::pixelSize(TypeStyle::title1)},
        {"title2", CorvantaType::pixelSize(TypeStyle::title2)},     {"title3", CorvantaType::pixelSize(TypeStyle::title3)},
        {"headline", CorvantaType::pixelSize(TypeStyle::headline)}, {"body", CorvantaType::pixelSize(TypeStyle::body)},
        {"label", CorvantaType::pixelSize(TypeStyle::label)},       {"caption", CorvantaType::pixelSize(TypeStyle::caption)},
        {"overline", CorvantaType::pixelSize(TypeStyle::overline)},
        {QStringLiteral("font.micro"), CorvantaFontSize::micro},       {QStringLiteral("font.overline"), CorvantaFontSize::overline},
        {QStringLiteral("font.caption"), CorvantaFontSize::caption},   {QStringLiteral("font.label"), CorvantaFontSize::label},
        {QStringLiteral("font.body"), CorvantaFontSize::body},         {QStringLiteral("font.headline"), CorvantaFontSize::headline},
        {QStringLiteral("font.lead"), CorvantaFontSize::lead},         {QStringLiteral("font.title3"), CorvantaFontSize::title3},
        {QStringLiteral("font.figure"), CorvantaFontSize::figure},     {QStringLiteral("font.title2"), CorvantaFontSize::title2},
        {QStringLiteral("font.heroFigure"), CorvantaFontSize::heroFigure}, {QStringLiteral("font.heroTitle"), CorvantaFontSize::heroTitle},
        {QStringLiteral("font.title1"), CorvantaFontSize::title1},     {QStringLiteral("font.display"), CorvantaFontSize::display},
        {QStringLiteral("space.xxs"), CorvantaSpace::xxs},             {QStringLiteral("space.hairline"), CorvantaSpace::hairline},
        {QStringLiteral("space.xs"), CorvantaSpace::xs},               {QStringLiteral("space.s"), CorvantaSpace::s},
        {QStringLiteral("space.sm"), CorvantaSpace::sm},               {QStringLiteral("space.smPlus"), CorvantaSpace::smPlus},
        {QStringLiteral("space.md"), CorvantaSpace::md},               {QStringLiteral("space.mdPlus"), CorvantaSpace::mdPlus},
        {QStringLiteral("space.lg"), CorvantaSpace::lg},               {QStringLiteral("space.lgPlus"), CorvantaSpace::lgPlus},
        {QStringLiteral("space.xl"), CorvantaSpace::xl},               {QStringLiteral("space.xxl"), CorvantaSpace::xxl},
        {QStringLiteral("radius.badge"), CorvantaKitRadii::badge},     {QStringLiteral("radius.chip"), CorvantaKitRadii::chip},
        {QStringLiteral("radius.pill"), CorvantaKitRadii::pill},       {QStringLiteral("radius.field"), CorvantaKitRadii::field},
        {QStringLiteral("radius.button"), CorvantaKitRadii::button},   {QStringLiteral("radius.card"), CorvantaKitRadii::card},
    };
    return sizes;
}

// Group 1 is the name, with at most one dotted part; group 2 is the opacity, written as "0.2",
// ".2" or "1". The name takes as many letters and digits as it can, so "@captionpx" is read as one
// name and not as "@caption" with a unit. A dot counts only when a letter follows it. An unfilled
// "@white/%1" matches as plain "@white" and leaves "/%1" behind, which is why arg() has to come
// first.
const QRegularExpression& themedToken() {
    static const QRegularExpression token(QStringLiteral("@([A-Za-z][A-Za-z0-9]*(?:\\.[A-Za-z][A-Za-z0-9]*)?)(?:/([0-9]*\\.?[0-9]+))?"));
    return token;
}

// What one "@name" or "@name/0.2" stands for; empty when the theme does not know it.
QString resolved(const QRegularExpressionMatch& m) {
    // Group 2 has length 0 when no opacity was written. Only then are sizes tried, since a length
    // has no opacity: "@caption" becomes "12px", while "@caption/0.5" falls through to the colours
    // and ends up unknown.
    if (m.capturedLength(2) == 0) {
        const auto size = themedSizes().constFind(m.captured(1));
        if (size != themedSizes().constEnd()) return QString::number(*size) + QStringLiteral("px");
    }
    const auto found = themedColours().constFind(m.captured(1));
    // An empty string is the sign for an unknown name. It cannot be confused with a result,
    // because the other returns all build non-empty text.
    if (found == themedColours().constEnd()) return {};
    const QColor c = QColor::fromRgba(*found);
    // The written opacity replaces the colour's own alpha instead of multiplying it, and goes out
    // exactly as typed: "@red300/0.2" becomes "rgba(252,165,165,0.2)".
    if (m.capturedLength(2) > 0)
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(m.captured(2));
    // Without an opacity the colour keeps the alpha it was defined with: "@red300" becomes
    // "#fca5a5", and a translucent entry comes out in the eight-digit form.
    return CorvantaRole::css(*found);
}
} // namespace

// Copies the text into a new string while walking the matches once, so inserted values are not
// searched for tokens again. Text without tokens comes back unchanged.
QString CorvantaStyle::themed(const QString& text) {
    QString out;
    out.reserve(text.size());
    // End of the input already dealt with; everything from here on still has to be copied.
    qsizetype last = 0;
    for (auto it = themedToken().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString value = resolved(m);
        if (value.isEmpty()) {
            // Qt would drop the whole declaration without a word: say which name it was.
            qWarning("CorvantaStyle::themed: unknown name %s in \"%s\"", qPrintable(m.captured(0)), qPrintable(text));
            // `last` stays where it is, so the unknown token is copied as written together with
            // the next stretch of plain text.
            continue;
        }
        // In "color:@textMuted;font-size:@caption" the first match spans 6 to 16: "color:" is
        // copied, then the colour, and `last` becomes 16. The second match starts at 27, so
        // ";font-size:" is copied before "12px".
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += value;
        last = m.capturedEnd();
    }
    // The rest after the last resolved token, including any unknown ones there; the whole text
    // when nothing was resolved.
    out += QStringView(text).mid(last);
    return out;
}

// Builds no sheet and logs no warning, which suits a check over many sheets. Names come in the
// order of the text, and one used twice is listed twice; an empty list means themed() would
// resolve every token it finds.
QStringList CorvantaStyle::unknownTokens(const QString& sheet) {
    QStringList unknown;
    for (auto it = themedToken().globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (resolved(m).isEmpty()) unknown << m.captured(0);
    }
    return unknown;
}
