#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QApplication;
class QWidget;

// Every focusable control of both applications gets a name a screen reader
// can say: a button its caption, an icon button its tooltip, a field its
// placeholder or tooltip, a chip or card the texts it shows, a captionless
// switch the title of the tile it sits in, a sheet (a dialog to a screen
// reader) the title of its header. Installed once for
// the whole program with the theme, as an accessibility interface factory: the
// name is derived when an assistive technology asks for it (nothing runs
// otherwise), from the control's texts of that moment; a name a screen sets is
// kept, and the control keeps Qt's role, states and actions. Once a derived
// name has been read, a change of its source (tooltip, placeholder, caption
// label, the texts a card shows) is announced as a NameChanged event.
void installAccessibleNames(QApplication& app);

// The role a screen reader announces for a hand-drawn control (a painted
// entry or round icon button Qt would call a plain widget).
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// What a screen reader hears for this widget: the name Qt's accessibility
// gives it, with the icon-font glyphs (which read as nothing) left out.
QString spokenAccessibleName(QWidget* widget);

// The name the program gives a control that has none of its own.
QString derivedAccessibleName(const QWidget* widget);

// Whether the widget is a control that takes the keyboard focus and so needs
// a name (containers and scroll areas are not controls).
bool needsAccessibleName(const QWidget* widget);

// Sends an accessibility event of the program's own making (a sheet opening
// or closing, a derived name changing) through QAccessible::updateAccessibility.
// Qt calls an installed update handler only while a platform bridge listens;
// these events also reach a handler installed in the process when none does
// (a test, an in-process inspector), so what a screen reader would hear can
// be checked on any platform.
void sendAccessibleEvent(QAccessibleEvent& event);

// Test seam: sees each NameChanged event the program sends for a derived name
// (Qt hands such events on only while an assistive technology listens). An
// empty function stops watching.
void observeAccessibleNameChangesForTesting(std::function<void(QObject*)> observer);
