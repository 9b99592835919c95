#pragma once

class QApplication;
class QWidget;

// The mouse wheel changes a drop-down, number, date or time field only while
// that field has the keyboard focus; over any other such field it scrolls the
// page the field sits in, so scrolling a form never changes a value by itself.
// Installed once for the whole program (kit fields and plain Qt fields alike).
// A widget of the kit's own that takes the wheel joins with the property
// `corvantaWheelGuard` set to true.
void installWheelGuard(QApplication& app);
// Whether the wheel would change this widget now.
bool wheelChangesValue(const QWidget* widget);
