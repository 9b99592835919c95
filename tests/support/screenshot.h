#pragma once

#include <QString>

class QWidget;

// Saves a PNG of the widget under <build>/screenshots/<name>.png for review.
// Returns the file path, or an empty text when it could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);
