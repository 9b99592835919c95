#pragma once

#include <QString>

class QApplication;
class QWidget;

// The theme's field and scroll bar rules, handed only to the widgets they
// style (line edits, text edits, spin boxes, combo boxes, scroll bars) when
// each is polished, instead of an application style sheet: under one, every
// label, frame and button of every screen is drawn by Qt's style-sheet style
// and styled again whenever it moves to another parent.
//
// Each such widget wears the rules as the weakest of its sheets, as an
// application sheet would be: what its ancestors' sheets and its own say
// still wins, whatever their selectors. Its sheet is the rules followed by
// those sheets, each raised above the one before by always-true attribute
// tests, and is made again whenever its own or an ancestor's sheet changes.
void installFieldStyling(QApplication& app, const QString& rules);
// The rules the program's field styling was installed with (empty: none).
const QString& installedFieldRules();
// The part of them a widget of `widget`'s kind wears: a scroll bar the scroll
// bars' rules, a field the fields'.
const QString& themeRulesFor(const QWidget* widget);
// Whether `widget` is of a kind the rules style.
bool styledByFieldRules(const QWidget* widget);
// The sheet `widget` was given by its own code, without the theme's part.
QString ownStyleSheet(const QWidget* widget);
