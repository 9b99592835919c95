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
//
// KitTileCache keeps painted tiles as images, each under a key that names
// everything the tile shows: the grid repainted whole (a sheet opening or
// closing over it) copies its tiles instead of laying out their texts again.
//
//   cache_.draw(p, option.rect, key, [&](QPainter* tp, const QRect& tile) { ...paint at tile... });
//
// A tile that pictures one item (a product's card) is drawn under the item,
// what it shows and its look (hovered, focused): once the item shows
// something else (its stock line moved with a sale), its earlier pictures go
// at once instead of staying, never drawn again, until the cache is full.

#include <QCache>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPainter;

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

class KitTileCache {
public:
    // At most this many bytes of images; the least recently drawn go first.
    explicit KitTileCache(qint64 maxBytes = 16 * 1024 * 1024);
    // Draws the tile `key` names into `rect`. `paint` draws it (into a tile
    // of rect's size at the origin) only when no image of it is kept. The
    // key need not hold the size or the screen's pixel ratio.
    void draw(QPainter* p, const QRect& rect, const QString& key,
              const std::function<void(QPainter*, const QRect&)>& paint);
    // The same for a tile of `item`: `key` names everything it shows but its
    // look, `look` the rest. The item's pictures of another key go first.
    void draw(QPainter* p, const QRect& rect, qint64 item, const QString& key, const QString& look,
              const std::function<void(QPainter*, const QRect&)>& paint);
    qsizetype count() const { return images_.count(); }

private:
    // The cache's key of a tile: its own, its size and the pixel ratio.
    static QString sized(const QString& key, const QRect& rect, qreal dpr);
    void drawSized(QPainter* p, const QRect& rect, qreal dpr, const QString& full,
                   const std::function<void(QPainter*, const QRect&)>& paint);
    QCache<QString, QPixmap> images_;
    // Each item's key and the pictures kept of it (its looks, at most a few sizes).
    struct ItemPictures {
        QString key;
        QStringList pictures;
    };
    QHash<qint64, ItemPictures> items_;
};
