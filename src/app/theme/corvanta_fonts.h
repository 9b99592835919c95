#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QString>
#include <QStringList>

// Registers the bundled typefaces and the icon font with the font database.
// Idempotent; returns the families that are available afterwards (waiting
// for a registration started ahead).
QStringList registerCorvantaFonts();
// Starts registering them on a worker thread, for the window's first pages:
// on the screen's thread it took some 15 ms after the first frame. Text must
// not be laid out in the bundled families before registerCorvantaFonts() has
// returned on the screen's thread (its font cache is its own: a family
// looked up before it is registered would stay replaced there).
void registerCorvantaFontsAhead();

// A font of the bundled families at a pixel size and weight.
QFont corvantaTitleFont(int pixelSize, QFont::Weight weight = QFont::Bold);
QFont corvantaBodyFont(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont corvantaIconFont(int pixelSize);
QString corvantaIconFamily();

class QPainter;
// Paints a Lucide glyph centred in `rect`.
void paintCorvantaIcon(QPainter& painter, const QRectF& rect, char32_t codePoint, int pixelSize, const QColor& color);
// The glyph as an icon a button shows beside its text (drawn at twice the
// size for high-density screens).
QIcon corvantaButtonIcon(char32_t codePoint, int pixelSize, const QColor& color);
