#pragma once

// Brings a widget into the view of the scroll area around it, once the
// layouts still pending have run: a widget just added, shown or changed has no
// place until then, and the column and the scrolled page around it lay out in
// turns of their own, which a long column can leave behind (the view then
// stopped at the column's old end, the widget half out of sight). The layouts
// are finished first, then the nearest scroll area holding the widget scrolls
// it into view with kitInViewMargin around it. Nothing happens when the
// widget is gone or hidden by then, or no scroll area holds it.
//
//   kitBringIntoViewOnceLaidOut(newLine);          // the nearest scroll area
//   kitBringIntoViewOnceLaidOut(chip, tabStrip);   // that scroll area

#include "app/theme/corvanta_roles.h"

class QScrollArea;
class QWidget;

// The room kept around a widget brought into view.
inline constexpr int kitInViewMargin = CorvantaSpace::lg;

// `area`: the scroll area to move (none: the nearest one around the widget).
void kitBringIntoViewOnceLaidOut(QWidget* widget, QScrollArea* area = nullptr);
