#include "app/pages/pos/pos_widgets.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// What the lines show, and how often each one was measured.
struct CountedLines {
    std::vector<int> extra; // height over the tile's own
    std::vector<int> measured;
    void add() {
        extra.push_back(0);
        measured.push_back(0);
    }
};

// A cart line's tile that counts how often its line is measured: taller when
// narrower, as a tile whose name wraps.
class CountedTile : public QWidget {
public:
    explicit CountedTile(CountedLines* lines) : lines_(lines) {}
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        ++lines_->measured[size_t(line)];
        return lines_->extra[size_t(line)] + (width < 300 ? 80 : 60);
    }
    QSize sizeHint() const override { return {200, 60}; }
    QSize minimumSizeHint() const override { return {200, 0}; }
    void grow(int by) {
        lines_->extra[size_t(line)] += by;
        // As a tile whose layout changed: it is laid out again, and its parent told.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        updateGeometry();
    }
    int line = -1;

private:
    CountedLines* lines_;
};

struct ColumnInView {
    CountedLines lines;
    QScrollArea area;
    PosCartLineColumn* column;
    explicit ColumnInView(int count) {
        for (int i = 0; i < count; ++i) lines.add();
        column = new PosCartLineColumn(8, {[this](QWidget* parent) {
                                               auto* tile = new CountedTile(&lines);
                                               tile->setParent(parent);
                                               return tile;
                                           },
                                           [](QWidget* tile, int line) { static_cast<CountedTile*>(tile)->line = line; },
                                           [](QWidget* tile, int line) {
                                               if (line >= 0) static_cast<CountedTile*>(tile)->line = line;
                                           }});
        area.setFrameShape(QFrame::NoFrame);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setWidgetResizable(true);
        // As in the cart: the lines over whatever follows them, in a column the view scrolls.
        auto* inner = new QWidget;
        auto* stack = new QVBoxLayout(inner);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->addWidget(column);
        stack->addStretch(1);
        area.setWidget(inner);
        column->setScrollArea(&area);
        area.resize(360, 300);
        setLines(std::vector<PosCartLineColumn::Was>(size_t(count)));
        area.show();
        QCoreApplication::sendPostedEvents();
    }
    void setLines(const std::vector<PosCartLineColumn::Was>& was) { column->setLines(was); }
    // Every line kept where it was, but the ones listed.
    std::vector<PosCartLineColumn::Was> unchanged() const {
        std::vector<PosCartLineColumn::Was> was;
        for (int i = 0; i < column->lineCount(); ++i) was.push_back({i, true});
        return was;
    }
    std::vector<QWidget*> tiles() const {
        std::vector<QWidget*> out;
        for (QWidget* w : column->findChildren<CountedTile*>()) out.push_back(w);
        return out;
    }
};
} // namespace

// Each change of the cart has the panel's layouts ask the lines' height at
// their narrowest width too: the column measured every tile there, on every
// scan, some three times a scan (600 tiles measured for a line added to a
// 200-line cart).
TEST(PosCartLineColumn, ALineIsMeasuredAtAnotherWidthOnceUntilItChanges) {
    ColumnInView view(200);
    PosCartLineColumn* column = view.column;
    ASSERT_EQ(column->width(), 360);
    const int at360 = 200 * 60 + 199 * 8;
    EXPECT_EQ(column->heightForWidth(360), at360);
    EXPECT_EQ(column->heightForWidth(256), 200 * 80 + 199 * 8);
    const auto measuredSince = [&](const std::vector<int>& before, size_t line) { return view.lines.measured[line] - before[line]; };

    // Asked again, and once more after a line was added: only the new line is measured.
    std::vector<int> before = view.lines.measured;
    EXPECT_EQ(column->heightForWidth(256), 200 * 80 + 199 * 8);
    view.lines.add();
    before.push_back(0);
    std::vector<PosCartLineColumn::Was> was = view.unchanged();
    was.push_back({});
    view.setLines(was);
    for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(column->heightForWidth(256), 201 * 80 + 200 * 8);
    for (size_t i = 0; i < 200; ++i) ASSERT_EQ(measuredSince(before, i), 0) << "line " << i;
    EXPECT_GE(measuredSince(before, 200), 1);
    EXPECT_EQ(column->heightForWidth(360), at360 + 60 + 8);

    // A tile that laid itself out again is measured anew, there and at the column's width.
    auto* third = static_cast<CountedTile*>(column->tileOf(3));
    ASSERT_TRUE(third);
    third->grow(25);
    QCoreApplication::sendPostedEvents(); // its layout request, then the column's
    EXPECT_EQ(column->heightForWidth(256), 201 * 80 + 200 * 8 + 25);
    EXPECT_EQ(column->heightForWidth(360), at360 + 60 + 8 + 25);
    EXPECT_EQ(column->tileOf(4)->y(), 4 * (60 + 8) + 25);

    // A line out of view that changed is measured again, the others not.
    before = view.lines.measured;
    view.lines.extra[150] = 10;
    was = view.unchanged();
    was[150].same = false;
    view.setLines(was);
    EXPECT_EQ(column->heightForWidth(360), at360 + 60 + 8 + 25 + 10);
    EXPECT_EQ(column->heightForWidth(256), 201 * 80 + 200 * 8 + 25 + 10);
    for (size_t i = 0; i < 201; ++i)
        if (i != 150) ASSERT_EQ(measuredSince(before, i), 0) << "line " << i;

    // A line taken out: the others move up, and are not measured again.
    before = view.lines.measured;
    was = view.unchanged();
    was.erase(was.begin() + 1);
    view.lines.extra.erase(view.lines.extra.begin() + 1);
    view.lines.measured.erase(view.lines.measured.begin() + 1);
    before.erase(before.begin() + 1);
    view.setLines(was);
    EXPECT_EQ(column->heightForWidth(256), 200 * 80 + 199 * 8 + 25 + 10);
    EXPECT_EQ(column->heightForWidth(360), at360 + 25 + 10);
    for (size_t i = 0; i < view.lines.measured.size(); ++i) ASSERT_EQ(measuredSince(before, i), 0) << "line " << i;
    EXPECT_EQ(column->lineRect(3).y(), 3 * (60 + 8) + 25);
}

// A long cart holds tiles for the lines near its view only, scrolled or
// grown, and each tile stands at its line.
TEST(PosCartLineColumn, OnlyTheLinesNearTheViewHaveTilesWhereverItIsScrolled) {
    ColumnInView view(200);
    PosCartLineColumn* column = view.column;
    QScrollBar* bar = view.area.verticalScrollBar();
    const auto check = [&] {
        const QRect shown(0, bar->value() - column->y(), 360, view.area.viewport()->height());
        int withTile = 0;
        for (int i = 0; i < column->lineCount(); ++i) {
            QWidget* tile = column->tileOf(i);
            const QRect at = column->lineRect(i);
            if (at.intersects(shown)) EXPECT_TRUE(tile) << "line " << i << " in view has no tile";
            if (!tile) continue;
            ++withTile;
            EXPECT_EQ(tile->geometry(), at) << "line " << i;
            EXPECT_TRUE(tile->isVisible());
            EXPECT_EQ(static_cast<CountedTile*>(tile)->line, i);
            EXPECT_EQ(column->lineOf(tile), i);
        }
        EXPECT_LE(withTile, 3 * 300 / 68 + 3);
    };
    check();
    for (const int value : {5000, bar->maximum(), 37, 9000}) {
        SCOPED_TRACE(value);
        bar->setValue(value);
        check();
    }
    const int built = column->tilesBuilt();
    // Lines added at the end, brought into view: the tiles scrolled away show them.
    for (int n = 0; n < 30; ++n) {
        view.lines.add();
        std::vector<PosCartLineColumn::Was> was = view.unchanged();
        was.push_back({});
        view.setLines(was);
        column->bringIntoView(column->lineCount() - 1);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        check();
        EXPECT_TRUE(column->tileOf(column->lineCount() - 1)) << bar->value() << " of " << bar->maximum() << ", line at " << column->lineRect(column->lineCount() - 1).y() << " column " << column->height();
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_LE(column->tilesBuilt(), built + 1);
    EXPECT_LE(view.tiles().size(), size_t(column->tilesBuilt()));
    // Emptied, the tiles stay for the next cart, hidden.
    view.setLines({});
    for (QWidget* tile : view.tiles()) EXPECT_TRUE(tile->isHidden());
}
