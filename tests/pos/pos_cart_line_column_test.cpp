#include "app/pages/pos/pos_widgets.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// A cart line that counts how often it is measured: taller when narrower, as a
// tile whose name wraps.
class CountedTile : public QWidget {
public:
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        ++measured;
        return extra + (width < 300 ? 80 : 60);
    }
    QSize sizeHint() const override { return {200, 60}; }
    QSize minimumSizeHint() const override { return {200, 0}; }
    void grow(int by) {
        extra += by;
        // As a tile whose layout changed: it is laid out again, and its parent told.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        updateGeometry();
    }
    mutable int measured = 0;
    int extra = 0;
};
} // namespace

// Each change of the cart has the panel's layouts ask the lines' height at
// their narrowest width too: the column measured every tile there, on every
// scan, some three times a scan (600 tiles measured for a line added to a
// 200-line cart).
TEST(PosCartLineColumn, ATileIsMeasuredAtAnotherWidthOnceUntilItChanges) {
    auto column = std::make_unique<PosCartLineColumn>(8);
    column->resize(360, 100);
    column->show();
    std::vector<CountedTile*> tiles;
    std::vector<QWidget*> shown;
    for (int i = 0; i < 200; ++i) {
        tiles.push_back(new CountedTile);
        shown.push_back(tiles.back());
    }
    column->setTiles(shown);
    const int at360 = 200 * 60 + 199 * 8;
    EXPECT_EQ(column->heightForWidth(360), at360);
    EXPECT_EQ(column->heightForWidth(256), 200 * 80 + 199 * 8);
    const auto measuredSince = [&](const std::vector<int>& before, size_t tile) { return tiles[tile]->measured - before[tile]; };
    const auto counts = [&] {
        std::vector<int> out;
        for (const CountedTile* t : tiles) out.push_back(t->measured);
        return out;
    };

    // Asked again, and once more after a line was added: only the new tile is measured.
    std::vector<int> before = counts();
    EXPECT_EQ(column->heightForWidth(256), 200 * 80 + 199 * 8);
    tiles.push_back(new CountedTile);
    shown.push_back(tiles.back());
    column->setTiles(shown);
    before.push_back(0);
    for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(column->heightForWidth(256), 201 * 80 + 200 * 8);
    for (size_t i = 0; i < 200; ++i) ASSERT_EQ(measuredSince(before, i), 0) << "tile " << i;
    EXPECT_GE(measuredSince(before, 200), 1);
    EXPECT_EQ(column->heightForWidth(360), at360 + 60 + 8);

    // A tile that laid itself out again is measured anew, there and at the column's width.
    QCoreApplication::sendPostedEvents();
    tiles[17]->grow(25);
    QCoreApplication::sendPostedEvents(); // its layout request, then the column's
    EXPECT_EQ(column->heightForWidth(256), 201 * 80 + 200 * 8 + 25);
    EXPECT_EQ(column->heightForWidth(360), at360 + 60 + 8 + 25);

    // A line taken out: the others move up, and are not measured again.
    before = counts();
    shown.erase(shown.begin() + 3);
    column->setTiles(shown);
    delete tiles[3];
    tiles.erase(tiles.begin() + 3);
    before.erase(before.begin() + 3);
    EXPECT_EQ(column->heightForWidth(256), 200 * 80 + 199 * 8 + 25);
    EXPECT_EQ(column->heightForWidth(360), at360 + 25);
    for (size_t i = 0; i < tiles.size(); ++i) ASSERT_EQ(measuredSince(before, i), 0) << "tile " << i;
    EXPECT_EQ(tiles[3]->y(), 3 * (60 + 8));
}
