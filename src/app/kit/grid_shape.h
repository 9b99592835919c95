#pragma once

// The shape of the cards of a kit list laid out in a grid (ListScreen's
// Config::grid): a card's width over its height, so a page can keep its cards
// as wide as they are tall in proportion (1.35: a 270 px card is 200 px tall).
// A card never gets shorter than its lines; 0 (the default) keeps every card
// as tall as its lines. One card a line is never changed.
//
//   KitGridAspect::set(list->view(), width() >= 1280 ? 1.55 : 1.35);

class QAbstractItemView;

namespace KitGridAspect {
void set(QAbstractItemView* view, double widthOverHeight);
double of(const QAbstractItemView* view);
// A grid card's height for a cell width and the height of its lines.
int cardHeight(const QAbstractItemView* view, int cellWidth, int linesHeight);
} // namespace KitGridAspect
