#pragma once

#include "app/kit/sheet.h"
#include "app/theme/corvanta_tokens.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/platform/adaptive_breakpoint.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class CorvantaText;
class QToolButton;

// How a checkout sheet shows: a bottom sheet below the expanded width, a
// centred dialog of at most maxWidth from 960 px on, as tall as the window
// allows so the confirming button stays in view on a short window.
Sheet::Presentation posSheetPresentation(int maxWidth, bool dismissible = true);

// A labelled single-line field in the theme's field look.
struct PosField {
    QWidget* host = nullptr;
    QLineEdit* edit = nullptr;
    CorvantaText* label = nullptr;
};
PosField posField(const QString& label, const QString& placeholder, const QString& objectName,
                  Qt::InputMethodHints hints = Qt::ImhNone, int fontSize = 15, bool centred = false);
// The padding of a one-pixel-bordered field and its focus ring in `focusColour`.
QString posFieldPadding(const QString& focusColour);
// The field's trailing text (a currency symbol).
void setPosFieldSuffix(QLineEdit* edit, const QString& suffix);

// The payment methods, in the order the sheet offers them.
struct PosPayMethod {
    QString value; // wire value
    char32_t icon;
    QRgb accent;
};
const QList<PosPayMethod>& posPayMethods();
