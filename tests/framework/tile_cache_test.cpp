// The painted-tile cache: a tile is painted once per key, size and pixel
// ratio, copied the same as painted in place, and the least recently drawn
// go first when the cache is full.
#include "app/kit/tile_paint.h"
#include "ui_kit/kit_test_support.h"

#include <QImage>
#include <QPainter>

namespace {
// A tile with antialiased edges and text: what a copy could get wrong.
void paintTile(QPainter* p, const QRect& r, const QString& text) {
    p->setRenderHint(QPainter::Antialiasing);
    KitTilePaint::card(p, QRectF(r).adjusted(6, 6, -6, -6), 12, {});
    p->setPen(Qt::black);
    p->drawText(r.adjusted(12, 12, -12, -12), Qt::AlignLeft | Qt::AlignTop, text);
}

QImage canvas(QSize s, qreal dpr = 1) {
    QImage img(s * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(QColor(240, 242, 245));
    return img;
}

int differingPixels(const QImage& a, const QImage& b, int tolerance) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor ca = a.pixelColor(x, y), cb = b.pixelColor(x, y);
            if (std::abs(ca.red() - cb.red()) > tolerance || std::abs(ca.green() - cb.green()) > tolerance ||
                std::abs(ca.blue() - cb.blue()) > tolerance)
                ++n;
        }
    return n;
}
} // namespace

TEST_F(KitTest, TileCachePaintsATileOncePerKeySizeAndRatioAndCopiesItAsPainted) {
    KitTileCache cache;
    int painted = 0;
    const auto draw = [&](QImage& img, const QRect& at, const QString& key) {
        QPainter p(&img);
        cache.draw(&p, at, key, [&](QPainter* tp, const QRect& tile) {
            ++painted;
            paintTile(tp, tile, key);
        });
    };
    QImage direct = canvas({400, 240}), copied = canvas({400, 240});
    {
        QPainter p(&direct);
        p.translate(200, 20);
        paintTile(&p, QRect(0, 0, 160, 200), QStringLiteral("Café 3,00 €"));
    }
    draw(copied, QRect(20, 20, 160, 200), QStringLiteral("Café 3,00 €"));
    draw(copied, QRect(200, 20, 160, 200), QStringLiteral("Café 3,00 €"));
    EXPECT_EQ(painted, 1) << "the same tile at another place is a copy";
    EXPECT_EQ(differingPixels(direct.copy(200, 20, 160, 200), copied.copy(200, 20, 160, 200), 8), 0)
        << "a copied tile looks as the tile painted in place";

    struct Case {
        const char* what;
        QSize size;
        qreal dpr;
        QString key;
        bool paints;
    };
    const Case cases[] = {
        {"the same again", {160, 200}, 1, QStringLiteral("Café 3,00 €"), false},
        {"another text", {160, 200}, 1, QStringLiteral("Café 3,50 €"), true},
        {"another size", {180, 200}, 1, QStringLiteral("Café 3,00 €"), true},
        {"another pixel ratio", {160, 200}, 2, QStringLiteral("Café 3,00 €"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = painted;
        QImage img = canvas({400, 240}, c.dpr);
        draw(img, QRect(QPoint(10, 10), c.size), c.key);
        EXPECT_EQ(painted - before, c.paints ? 1 : 0);
    }
}

TEST_F(KitTest, TileCacheLetsTheLeastRecentlyDrawnGoWhenFull) {
    // Room for about three 100x100 tiles (40 KiB each).
    KitTileCache cache(130 * 1024);
    QStringList paintedKeys;
    QImage img = canvas({120, 120});
    const auto draw = [&](const QString& key) {
        QPainter p(&img);
        cache.draw(&p, QRect(0, 0, 100, 100), key, [&](QPainter* tp, const QRect& tile) {
            paintedKeys << key;
            paintTile(tp, tile, key);
        });
    };
    for (const char* k : {"a", "b", "c"}) draw(QString::fromLatin1(k));
    draw(QStringLiteral("a")); // a is now the most recent
    draw(QStringLiteral("d")); // b goes
    paintedKeys.clear();
    for (const char* k : {"a", "c", "d", "b"}) draw(QString::fromLatin1(k));
    EXPECT_EQ(paintedKeys, QStringList{QStringLiteral("b")});
    EXPECT_LE(cache.count(), 3);
    // A tile larger than the whole cache is still drawn, and not kept.
    KitTileCache tiny(1024);
    QPainter p(&img);
    int painted = 0;
    tiny.draw(&p, QRect(0, 0, 100, 100), QStringLiteral("big"), [&](QPainter*, const QRect&) { ++painted; });
    tiny.draw(&p, QRect(0, 0, 100, 100), QStringLiteral("big"), [&](QPainter*, const QRect&) { ++painted; });
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(tiny.count(), 0);
}

// An item's card whose text changed (a stock line after a sale) is never drawn
// again: its pictures go with the change, and only then. Its looks (hovered,
// focused) stay painted, as does an equal card of another item.
TEST_F(KitTest, TileCacheKeepsOnlyThePicturesOfWhatAnItemShowsNow) {
    KitTileCache cache;
    QStringList painted;
    QImage img = canvas({120, 120});
    const auto draw = [&](qint64 item, const QString& key, const QString& look) {
        QPainter p(&img);
        cache.draw(&p, QRect(0, 0, 100, 100), item, key, look, [&](QPainter* tp, const QRect& tile) {
            painted << QStringLiteral("%1:%2:%3").arg(item).arg(key, look);
            paintTile(tp, tile, key);
        });
    };
    draw(1, QStringLiteral("Tea 12 left"), QStringLiteral("plain"));
    draw(1, QStringLiteral("Tea 12 left"), QStringLiteral("hovered"));
    draw(2, QStringLiteral("Rice 4 left"), QStringLiteral("plain"));
    draw(1, QStringLiteral("Tea 12 left"), QStringLiteral("plain"));
    draw(1, QStringLiteral("Tea 12 left"), QStringLiteral("hovered"));
    EXPECT_EQ(painted.size(), 3) << "each look is painted once";
    EXPECT_EQ(cache.count(), 3);

    // A day of sales of item 1: one card for it, whatever the number of sales.
    for (int left = 11; left > 0; --left) {
        draw(1, QStringLiteral("Tea %1 left").arg(left), QStringLiteral("plain"));
        EXPECT_EQ(cache.count(), 2) << left;
    }
    painted.clear();
    draw(2, QStringLiteral("Rice 4 left"), QStringLiteral("plain"));
    EXPECT_TRUE(painted.isEmpty()) << "the other item's card stays";
    draw(1, QStringLiteral("Tea 1 left"), QStringLiteral("plain"));
    EXPECT_TRUE(painted.isEmpty());
}
