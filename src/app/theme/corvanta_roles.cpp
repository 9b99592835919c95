#include "app/theme/corvanta_roles.h"

#include "app/theme/corvanta_fonts.h"

#include <QHash>
#include <QRegularExpression>

QString CorvantaRole::css(QRgb role) {
    const QColor c = color(role);
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

namespace {
struct TypeSpec {
    bool title;
    int size;
    QFont::Weight weight;
    double lineFactor;
};
TypeSpec typeSpecOf(TypeStyle s) {
    switch (s) {
    case TypeStyle::display: return {true, 32, QFont::ExtraBold, 1.15};
    case TypeStyle::title1: return {true, 26, QFont::ExtraBold, 1.2};
    case TypeStyle::title2: return {true, 20, QFont::Bold, 1.25};
    case TypeStyle::title3: return {true, 17, QFont::Bold, 1.3};
    case TypeStyle::headline: return {false, 15, QFont::Bold, 1.35};
    case TypeStyle::body: return {false, 14, QFont::Normal, 1.45};
    case TypeStyle::bodyStrong: return {false, 14, QFont::DemiBold, 1.45};
    case TypeStyle::label: return {false, 13, QFont::DemiBold, 1.35};
    case TypeStyle::caption: return {false, 12, QFont::Normal, 1.35};
    case TypeStyle::overline: return {false, 11, QFont::Bold, 1.3};
    }
    return {false, 14, QFont::Normal, 1.45};
}
} // namespace

QFont CorvantaType::font(TypeStyle style) {
    const TypeSpec t = typeSpecOf(style);
    QFont f = t.title ? corvantaTitleFont(t.size, t.weight) : corvantaBodyFont(t.size, t.weight);
    if (style == TypeStyle::overline) f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return f;
}

int CorvantaType::pixelSize(TypeStyle style) { return typeSpecOf(style).size; }

int CorvantaType::lineHeight(TypeStyle style) {
    const TypeSpec t = typeSpecOf(style);
    return qRound(t.size * t.lineFactor);
}

QString CorvantaStyle::text(QRgb role) {
    return QStringLiteral("color: %1; background: transparent;").arg(CorvantaRole::css(role));
}

QString CorvantaStyle::searchField() {
    return QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: %3px; padding: 10px 12px; "
                          "color: %4; } QLineEdit:focus { border: 1.5px solid %5; }")
        .arg(CorvantaRole::css(CorvantaRole::surfaceCard), CorvantaRole::css(CorvantaRole::borderSubtle))
        .arg(CorvantaShape::control)
        .arg(CorvantaRole::css(CorvantaRole::textPrimary), CorvantaRole::css(CorvantaRole::borderFocus));
}

QString CorvantaStyle::themed(const QString& sheet) {
    using R = CorvantaRole;
    static const QHash<QString, QRgb> colours{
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
        {"markSuccess", R::markSuccess},     {"markWarning", R::markWarning},   {"markInfo", R::markInfo},
        {"markDanger", R::markDanger},       {"consoleGradientSky", R::consoleGradientSky}};
    static const QHash<QString, TypeStyle> sizes{
        {"display", TypeStyle::display},   {"title1", TypeStyle::title1}, {"title2", TypeStyle::title2},
        {"title3", TypeStyle::title3},     {"headline", TypeStyle::headline}, {"body", TypeStyle::body},
        {"label", TypeStyle::label},       {"caption", TypeStyle::caption}, {"overline", TypeStyle::overline}};
    static const QRegularExpression token(QStringLiteral("@([A-Za-z][A-Za-z0-9]*)"));
    QString out;
    out.reserve(sheet.size());
    qsizetype at = 0;
    for (auto it = token.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sheet).mid(at, m.capturedStart() - at);
        const QString name = m.captured(1);
        if (const auto c = colours.constFind(name); c != colours.cend()) out += R::css(*c);
        else if (const auto s = sizes.constFind(name); s != sizes.cend()) out += QString::number(CorvantaType::pixelSize(*s)) + QStringLiteral("px");
        else out += m.captured(0);
        at = m.capturedEnd();
    }
    out += QStringView(sheet).mid(at);
    return out;
}
