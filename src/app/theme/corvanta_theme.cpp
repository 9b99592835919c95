/*
 * Builds the application's look as one value, holding colour scheme, palette, default font and
 * style sheet, and puts it on the application in a separate step. The sheet is put together from
 * small generators: one writes the normal, focus, disabled and error rules for a list of
 * selectors, and the application-wide sheet adds combo box and scroll bar rules to them. Building
 * the value changes nothing on screen; applying it does.
 */
#include "app/theme/corvanta_theme.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/accessible_names.h"
#include "app/theme/wheel_guard.h"

#include <QApplication>

namespace {
// The opacity scales the colour's own alpha: 0.5 on a colour with alpha 128 asks for 0.5 * 128 /
// 255, about 0.25. This differs from "@name/0.5" in CorvantaStyle::themed, which replaces the
// alpha.
QString rgba(QRgb argb, double opacity = 1.0) {
    const QColor c = CorvantaColors::withOpacity(argb, opacity * qAlpha(argb) / 255.0);
    // QString::number writes a decimal point in every locale; a decimal comma would break the
    // rgba() argument list.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF(), 'f', 3));
}

// Thin rounded scroll bars without arrows, as on the other desktop tools users know.
QString scrollBarStyleSheet() {
    // One handle rule serves both directions, so it sets a minimum height and a minimum width;
    // they keep the handle large enough to grab when the content is long.
    return QStringLiteral(
               "QScrollBar:vertical { width: 8px; background: transparent; margin: 2px; }\n"
               "QScrollBar:horizontal { height: 8px; background: transparent; margin: 2px; }\n"
               "QScrollBar::handle { background: %1; border-radius: 2px; min-height: 32px; min-width: 32px; }\n"
               "QScrollBar::handle:hover { background: %2; }\n"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
        .arg(rgba(CorvantaColors::slateLight, 0.55), rgba(CorvantaColors::slate, 0.7));
}

// The markers are filled lowest number first across the chained arg() calls, so a new one means
// renumbering and keeping the calls in step. The error rule comes last on purpose: it weighs the
// same as :focus and :disabled, and the later rule wins, so a field in error keeps its danger
// border while focused.
QString fieldRules(const QStringList& kinds) {
    using S = CorvantaFieldStyle;
    const auto selectors = [&kinds](const QString& suffix) {
        QStringList out;
        for (const QString& k : kinds) out << k + suffix;
        return out.join(QStringLiteral(", "));
    };
    // Qt style sheets draw whole-pixel borders: the 1.5 px focus ring becomes
    // 2 px, with one pixel less padding so the text does not move.
    return QStringLiteral(
               "%1 { background: %2; border: 1px solid %3; border-radius: %4px; padding: %5px %6px; "
               "font-size: %7px; color: %8; selection-background-color: %9; }\n"
               "%15 { border: 2px solid %10; padding: %11px %12px; }\n"
               "%16 { border: 1px solid %13; }\n"
               "%17 { border: 1px solid %14; }\n")
        .arg(selectors({}), rgba(CorvantaColors::surface, S::fillOpacity), rgba(CorvantaColors::line, S::enabledBorderOpacity))
        .arg(CorvantaRadii::field)
        .arg(S::paddingV)
        .arg(S::paddingH)
        .arg(S::hintSize)
        .arg(rgba(CorvantaColors::ink), rgba(CorvantaColors::indigo, 0.25), rgba(CorvantaColors::indigo))
        .arg(S::paddingV - 1)
        .arg(S::paddingH - 1)
        .arg(rgba(CorvantaColors::line), rgba(CorvantaColors::danger))
        .arg(selectors(QStringLiteral(":focus")), selectors(QStringLiteral(":disabled")),
             selectors(QStringLiteral("[error=\"true\"]")));
}

// A type name in a Qt sheet also matches subclasses, so QAbstractSpinBox covers the number and
// date editors. The arg() below belongs to the combo box text alone and does not touch the
// finished field rules before it.
QString fieldStyleSheet() {
    // A state or property applies to one selector of a list only: each kind
    // gets its own, or every line edit would wear the error border.
    return fieldRules({QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"), QStringLiteral("QPlainTextEdit"),
                       QStringLiteral("QAbstractSpinBox"), QStringLiteral("QComboBox")}) +
           // A styled combo box otherwise keeps the platform's boxed drop-down
           // button, a dark frame inside its rounded border.
           QStringLiteral("QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; "
                          "width: %1px; border: none; background: transparent; }\n"
                          "QComboBox::down-arrow { image: url(:/images/chevron-down.svg); width: 14px; height: 14px; }\n")
               .arg(CorvantaSpacing::xl) +
           scrollBarStyleSheet();
}
} // namespace

// The property test leaves read-only text views out of these rules. Qt may need the widget
// re-polished before a later change of readOnly or error shows.
QString corvantaMultiLineFieldStyleSheet() {
    return fieldRules({QStringLiteral("QTextEdit[readOnly=\"false\"]"), QStringLiteral("QPlainTextEdit[readOnly=\"false\"]")});
}

QFont CorvantaTheme::headingFont(Heading role) {
    switch (role) {
    case Heading::displayLarge: return corvantaTitleFont(57, QFont::ExtraBold);
    case Heading::displayMedium: return corvantaTitleFont(45, QFont::Bold);
    case Heading::displaySmall: return corvantaTitleFont(36, QFont::Bold);
    case Heading::headlineLarge: return corvantaTitleFont(32, QFont::Bold);
    }
    // For a value outside the enumerators; the default weight is bold, so this equals
    // headlineLarge.
    return corvantaTitleFont(32);
}

CorvantaTheme buildCorvantaTheme() {
    CorvantaTheme t;
    t.scheme = MaterialColorScheme::lightFromSeed(CorvantaColors::indigo);
    // Must come before the palette is filled: Base and Button read the surface through `s`, a
    // reference to this scheme.
    t.scheme.surface = CorvantaColors::color(CorvantaColors::surface);

    const auto& s = t.scheme;
    QPalette p;
    p.setColor(QPalette::Window, CorvantaColors::color(CorvantaColors::pageBackground));
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, s.surface);
    p.setColor(QPalette::AlternateBase, s.surfaceVariant);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, CorvantaColors::color(CorvantaColors::slateLight));
    p.setColor(QPalette::Button, s.surface);
    p.setColor(QPalette::ButtonText, s.primary);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::Mid, s.outlineVariant);
    p.setColor(QPalette::Dark, s.outline);
    p.setColor(QPalette::BrightText, s.error);
    // The calls above set a role for all colour groups at once, so the disabled shades have to
    // come after them or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, CorvantaColors::color(CorvantaColors::slateLight));
    p.setColor(QPalette::Disabled, QPalette::WindowText, CorvantaColors::color(CorvantaColors::slateLight));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, CorvantaColors::color(CorvantaColors::slateLight));
    t.palette = p;

    t.font = corvantaBodyFont(14);
    t.styleSheet = fieldStyleSheet();
    return t;
}

// Palette and font are the defaults for the whole application; where a rule of the style sheet
// matches a widget, the rule wins over them.
void applyCorvantaTheme(QApplication& app, const CorvantaTheme& theme) {
    QApplication::setPalette(theme.palette);
    QApplication::setFont(theme.font);
    app.setStyleSheet(theme.styleSheet);
    installWheelGuard(app);
    installAccessibleNames(app);
}
