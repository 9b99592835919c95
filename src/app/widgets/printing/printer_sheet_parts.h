#pragma once

// Pieces shared by the two printer settings sheets: how they open, their
// header, information card, labelled fields and port reading.

#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QString>

class CorvantaButton;
class QLineEdit;
class QWidget;

namespace PrinterSheetParts {
constexpr int kMaxWidth = 580;

// A dialog from 960 px of window, else a bottom sheet; both dismissible.
CorvantaModalRoute* open(QWidget* context, const CorvantaModalRoute::Builder& builder);

// Title (22 px, 20 on compact widths, extra bold) over the grey subtitle; a
// close button in the dialog form, a drag handle above in the sheet form.
QWidget* header(CorvantaModalRoute* route, const QString& title, const QString& subtitle, const QString& objectName);

// A light card with an indigo icon and grey 12 px text.
QWidget* infoCard(char32_t icon, const QString& text, const QString& objectName);

struct LabelledField {
    QWidget* host = nullptr;
    QLineEdit* edit = nullptr;
};
LabelledField field(const QString& label, const QString& hint, const QString& objectName,
                    Qt::InputMethodHints hints = Qt::ImhNone);

// One button of the sheet's mode row (Bluetooth, WiFi, System): filled and
// indigo when selected, outlined and slate otherwise.
CorvantaButton* modeButton(const QString& label, char32_t icon, const char* objectName, bool selected);

// The port typed by the user: trimmed, read as a decimal integer, 9100 when
// it is not one.
int portFromText(const QString& text);

// Whether the window around `context` is at least the expanded width.
bool isWide(const QWidget* context);
} // namespace PrinterSheetParts
