#pragma once

#include "app/theme/material_color_scheme.h"

#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

// The application's one light theme.
struct CorvantaTheme {
    MaterialColorScheme scheme;
    QPalette palette;
    QFont font;         // body text: Plus Jakarta Sans
    QString styleSheet; // the input fields' look

    // Heading roles set in Outfit: displayLarge extra-bold, the others bold.
    enum class Heading { displayLarge, displayMedium, displaySmall, headlineLarge };
    static QFont headingFont(Heading role);

    bool operator==(const CorvantaTheme& other) const {
        return palette == other.palette && font == other.font && styleSheet == other.styleSheet;
    }
};

CorvantaTheme buildCorvantaTheme();
// The theme's field look for editable multi-line fields alone: what a style
// sheet that makes its scroll areas frameless adds after that rule, so the
// multi-line fields inside keep their box.
QString corvantaMultiLineFieldStyleSheet();
void applyCorvantaTheme(QApplication& app, const CorvantaTheme& theme);
