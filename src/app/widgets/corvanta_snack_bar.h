#pragma once

#include <QString>

class QWidget;

// A floating message bar at the bottom of the window (corners of 12 px) that
// goes away by itself. A newer message replaces the one shown.
void showCorvantaSnack(QWidget* context, const QString& text, int durationMs = 4000);
// The message shown in the window of `context`, or empty (for tests and screen readers).
QString currentCorvantaSnack(const QWidget* context);
