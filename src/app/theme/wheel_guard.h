#pragma once

class QApplication;
class QWidget;

// The mouse wheel changes a drop-down, number, date or time field only while
// that field has the keyboard focus the user gave it (a click, Tab, Backtab or
// a shortcut); over any other such field, the one a sheet focuses on opening
// included, it scrolls the page the field sits in, so scrolling a form never
// changes a value by itself.
// Installed once for the whole program (kit fields and plain Qt fields alike).
// A widget of the kit's own that takes the wheel joins with the property
// `corvantaWheelGuard` set to true.
// Installed with it, for the same reason (what the user sees is what is
// there): every QLabel whose text format was left to Qt's guess shows its text
// as plain text, so a text from the backend or a user is never drawn as HTML;
// a label with rich text of its own says so with setTextFormat(Qt::RichText).
void installWheelGuard(QApplication& app);
// Whether the wheel would change this widget now.
bool wheelChangesValue(const QWidget* widget);
