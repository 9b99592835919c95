#pragma once

// (Built in card_delegate.cpp, beside the list's card painter that uses its pill.)
//
// The painted pieces of a picture tile drawn by a delegate: a grid of many
// items (the point of sale's 100,000 products) stays one view and one
// delegate instead of a widget per item, and its cards still look like the
// kit's cards.
// - card: the card surface, a soft lift under it while hovered, its border
//   (subtle, or the given alert colour) and the focus ring when focused or
//   hovered; a muted card (an item that cannot be chosen) neither lifts nor
//   rings on hover;
// - picture: the sunken picture area with the picture scaled whole into it,
//   or a placeholder glyph a third of its height; veil() lays the surface's
//   veil over it for a muted item;
// - badge: a round badge inset in a corner of a rectangle (a count, a date),
//   the on-accent text on a tone; pill: the same shape at a given place.
//
//   KitTilePaint::card(p, cell, CorvantaShape::card, {hovered, focused, out, out ? red : std::nullopt});
//   const QRectF art = KitTilePaint::picture(p, area, 12, pixmap, LucideIcons::package);
//   KitTilePaint::badge(p, art, Qt::TopRightCorner, "12", font, R::color(R::statusSuccessFg));

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;
class QPixmap;

namespace KitTilePaint {
struct CardState {
    bool hovered = false;
    bool focused = false;
    bool muted = false;
    std::optional<QColor> border; // an alert border in place of the subtle one
};
void card(QPainter* p, const QRectF& rect, qreal radius, const CardState& state);
// Returns the area's rectangle (where badges go).
QRectF picture(QPainter* p, const QRectF& rect, qreal radius, const QPixmap* picture, char32_t placeholder);
void veil(QPainter* p, const QRectF& rect, qreal radius);
// The badge's rectangle, 20 px tall, inset 6 px from the corner.
QRectF badge(QPainter* p, const QRectF& within, Qt::Corner corner, const QString& text, const QFont& font,
             const QColor& tone);
void pill(QPainter* p, const QRectF& rect, const QString& text, const QFont& font, const QColor& fill,
          const QColor& textColor);
constexpr int badgeHeight = 20;
} // namespace KitTilePaint
