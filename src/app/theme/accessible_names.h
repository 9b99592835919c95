#pragma once

#include <QString>

class QApplication;
class QWidget;

// Every focusable control of both applications gets a name a screen reader
// can say: a button its caption, an icon button its tooltip, a field its
// placeholder or tooltip, a chip or card the texts it shows. Installed once for
// the whole program with the theme; a name a screen sets itself is kept, and a
// name given here follows the control's texts when it is shown, focused,
// retranslated or gets a new tooltip.
void installAccessibleNames(QApplication& app);

// What a screen reader hears for this widget: the name Qt's accessibility
// gives it, with the icon-font glyphs (which read as nothing) left out.
QString spokenAccessibleName(QWidget* widget);

// The name the program gives a control that has none of its own.
QString derivedAccessibleName(const QWidget* widget);

// Whether the widget is a control that takes the keyboard focus and so needs
// a name (containers and scroll areas are not controls).
bool needsAccessibleName(const QWidget* widget);
