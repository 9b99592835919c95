/*
 * Builds a word-wrapping label from a font size, a weight and a colour, the colour being applied
 * through a style sheet.
 */
#include "app/pages/settings/settings_widgets.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"

#include <QLabel>

QLabel* settingsText(const QString& text, int size, QFont::Weight weight, QRgb color) {
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    l->setFont(corvantaBodyFont(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(color).name()));
    return l;
}
